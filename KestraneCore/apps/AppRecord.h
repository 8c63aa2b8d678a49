#pragma once

#include "KestraneCore/apps/AppIdentity.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

using Date = std::chrono::system_clock::time_point;

// What one scan knows about one installed app. Lives in memory only; a new scan builds it again.
struct AppRecord {
    enum class Kind { mac, iOS };

    AppIdentity identity;
    std::string displayName;
    std::optional<std::string> bundleName;
    std::vector<std::string> localizedNames;
    std::string fileName;
    std::optional<std::string> categoryUTI;
    bool isSystem = false;
    Kind kind = Kind::mac;
    bool isAvailable = true;
    Date modificationDate{};
    std::optional<Date> dateAdded;

    AppRecord() = default;
    AppRecord(AppIdentity identity, std::string displayName, std::optional<std::string> bundleName,
              std::vector<std::string> localizedNames, std::string fileName, std::optional<std::string> categoryUTI,
              bool isSystem, Kind kind, bool isAvailable, Date modificationDate,
              std::optional<Date> dateAdded = std::nullopt);

    const AppIdentity& id() const { return identity; }
    // A file URL of the bundle's path ("file://" and the percent-encoded path).
    std::string url() const;

    std::size_t hash() const;
    friend bool operator==(const AppRecord& a, const AppRecord& b);

    static std::string_view rawValue(Kind kind);
    // Exactly "mac" or "iOS", letter case included.
    static std::optional<Kind> kindFromRawValue(std::string_view raw);
};

}  // namespace kestrane

template <>
struct std::hash<kestrane::AppRecord> {
    std::size_t operator()(const kestrane::AppRecord& record) const noexcept { return record.hash(); }
};
