// A journal folder in memory, for the store's rules: every file a string, the lock a flag, and
// faults to order: a disk that fills after so many bytes, a sync or a rename that fails.
#pragma once

#include "console/journal_folder.h"

#include <map>
#include <memory>
#include <string>

class MemoryFolder : public JournalFolder {
  public:
    std::map<std::string, std::shared_ptr<std::string>> files;
    bool lockedElsewhere = false;
    std::string problem;      // prepare() fails with it
    long long spaceLeft = -1; // bytes the disk still takes; -1 for no end
    int failingSync = 0;      // this append (counting from 1) writes, then fails to sync
    int failingRename = 0;    // this rename (counting from 1) fails
    int appends = 0;
    int renames = 0;

    std::string contents(const std::string& name) const {
        const auto found = files.find(name);
        return found == files.end() ? "(none)" : *found->second;
    }

    std::string path(const std::string& name) const override { return "mem/" + name; }
    std::string prepare() override { return problem; }
    LockOutcome lock(std::string& /*detail*/) override {
        if (lockedElsewhere) {
            return LockOutcome::heldElsewhere; // its owner's number is in game.lock
        }
        return LockOutcome::taken;
    }
    std::string create(const std::string& name) override {
        if (files.count(name) != 0) {
            return "File exists";
        }
        held_ = std::make_shared<std::string>();
        files[name] = held_;
        return "";
    }
    std::string append(std::string_view bytes) override {
        ++appends;
        if (spaceLeft >= 0 && static_cast<long long>(bytes.size()) > spaceLeft) {
            held_->append(bytes.substr(0, static_cast<size_t>(spaceLeft)));
            spaceLeft = 0;
            return "No space left on device";
        }
        held_->append(bytes);
        if (spaceLeft >= 0) {
            spaceLeft -= static_cast<long long>(bytes.size());
        }
        return appends == failingSync ? "Input/output error" : "";
    }
    void close() override { held_.reset(); }
    bool holds(const std::string& name) override {
        const auto found = files.find(name);
        return held_ != nullptr && found != files.end() && found->second == held_;
    }
    std::string rename(const std::string& from, const std::string& to) override {
        ++renames;
        const auto found = files.find(from);
        if (renames == failingRename || found == files.end()) {
            return "Input/output error";
        }
        files[to] = found->second;
        files.erase(from);
        return "";
    }
    std::string remove(const std::string& name) override {
        return files.erase(name) == 1 ? "" : "No such file or directory";
    }
    std::vector<std::string> list() override {
        std::vector<std::string> names;
        for (const auto& file : files) {
            names.push_back(file.first);
        }
        return names;
    }
    FileLoad load(const std::string& name, size_t bound) override {
        FileLoad loaded;
        const auto found = files.find(name);
        if (found == files.end()) {
            loaded.missing = true;
            return loaded;
        }
        loaded.bytes = found->second->substr(0, bound);
        loaded.tooLarge = found->second->size() > bound;
        return loaded;
    }

  private:
    std::shared_ptr<std::string> held_;
};
