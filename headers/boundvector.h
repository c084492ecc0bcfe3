// A vector that checks every index. An illegal index is reported on the error stream
// and ends the program with status 1: nothing outside the vector is ever touched.
#pragma once

#include "console/exit.h"

#include <algorithm>
#include <cstdint>
#include <iostream>

template <typename T> class boundvector {
  public:
    boundvector() : length_(0), items_(nullptr) {}
    explicit boundvector(int32_t n) : length_(std::max(n, 0)), items_(allocate(length_)) {}
    boundvector(int32_t n, const T& fill) : boundvector(n) {
        std::fill(items_, items_ + length_, fill);
    }
    boundvector(const boundvector& other)
        : length_(other.length_), items_(allocate(other.length_)) {
        std::copy(other.items_, other.items_ + length_, items_);
    }
    ~boundvector() { delete[] items_; }

    boundvector& operator=(const boundvector& other) {
        if (this != &other) {
            T* items = allocate(other.length_);
            std::copy(other.items_, other.items_ + other.length_, items);
            delete[] items_;
            items_ = items;
            length_ = other.length_;
        }
        return *this;
    }

    T& operator[](int32_t k) {
        check(k);
        return items_[k];
    }
    const T& operator[](int32_t k) const {
        check(k);
        return items_[k];
    }

    int32_t length() const { return length_; }

    // New length n; the first min(n, length) elements are kept, the rest start as T().
    void resize(int32_t n) {
        n = std::max(n, 0);
        T* items = allocate(n);
        std::copy(items_, items_ + std::min(n, length_), items);
        delete[] items_;
        items_ = items;
        length_ = n;
    }

  private:
    static T* allocate(int32_t n) { return n > 0 ? new T[static_cast<size_t>(n)]() : nullptr; }

    void check(int32_t k) const {
        if (k < 0 || k >= length_) {
            std::cerr << "Illegal vector index: " << k << " max index = " << length_ - 1
                      << std::endl;
            endProgram(1);
        }
    }

    int32_t length_;
    T* items_;
};
