/*
 * Answers an uninstall planner's questions about files from memory, without touching the disk: a
 * test fills the set of absent paths and can read back how often existence was asked.
 */
#pragma once

#include "KestraneCore/uninstall/UninstallPlanner.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace kestrane::test {

// Every app exists and may be removed, but those named missing.
class RemovableFiles final : public UninstallPlanner::FileManager {
public:
    std::set<std::string> missing;
    // Mutable because the const fileExists counts here; asking about the same path twice counts
    // twice.
    mutable int existenceChecks = 0;
    std::optional<std::string> resolvingSymbolicLinks(const std::string& path) const override { return path; }
    bool fileExists(const std::string& path) const override {
        ++existenceChecks;
        return !missing.contains(path);
    }
    bool isWritable(const std::string&) const override { return true; }
    std::optional<Status> status(const std::string&, bool) const override { return Status{0, false}; }
    std::uint32_t currentUser() const override { return 0; }
};

}  // namespace kestrane::test
