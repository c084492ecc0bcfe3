// A matrix of checked rows. An illegal row is reported, waits for a key so the player can
// read it, and ends the program with status 1; m[r][c] checks the row, then the column.
#pragma once

#include "console/console.h"
#include "console/exit.h"
#include "headers/boundvector.h"

#include <cstdint>
#include <iostream>

template <typename T> class boundmatrix {
  public:
    boundmatrix(int32_t rows, int32_t cols, const T& fill)
        : rows_(std::max(rows, 0)), cols_(std::max(cols, 0)), rowVector_(rows_) {
        for (int32_t r = 0; r < rows_; ++r) {
            rowVector_[r].resize(cols_);
            for (int32_t c = 0; c < cols_; ++c) {
                rowVector_[r][c] = fill;
            }
        }
    }
    boundmatrix(const boundmatrix& other)
        : rows_(other.rows_), cols_(other.cols_), rowVector_(other.rows_) {
        for (int32_t r = 0; r < rows_; ++r) {
            rowVector_[r] = other.rowVector_[r];
        }
    }
    boundmatrix& operator=(const boundmatrix& other) = default;
    ~boundmatrix() = default;

    boundvector<T>& operator[](int32_t k) {
        check(k);
        return rowVector_[k];
    }
    const boundvector<T>& operator[](int32_t k) const {
        check(k);
        return rowVector_[k];
    }

    int32_t numrows() const { return rows_; }
    int32_t numcols() const { return cols_; }

  private:
    void check(int32_t k) const {
        if (k < 0 || k >= rows_) {
            std::cerr << "Illegal matrix index: " << k << " max index = " << rows_ - 1 << std::endl;
            waitForKey();
            endProgram(1);
        }
    }

    int32_t rows_;
    int32_t cols_;
    boundvector<boundvector<T>> rowVector_;
};
