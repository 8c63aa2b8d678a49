#pragma once

#include "KestraneCore/apps/AppRecord.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kestrane {

// Finds the app bundles below a list of source folders and reads each into an AppRecord.
// A plain value: every call reads the file system afresh and keeps nothing.
struct AppScanner {
    using Languages = std::function<std::vector<std::string>()>;
    using Known = std::unordered_map<std::string, AppRecord>;

    // The folders searched, in order; when two reach the same bundle the earlier one wins.
    std::vector<std::filesystem::path> sources;
    // The deepest folder level below a source that is entered.
    int maxDepth = 3;
    // Bundles whose resolved path begins with this are system apps.
    std::string systemPrefix = defaultSystemPrefix;
    // The user's preferred languages at the moment of a scan, most preferred first.
    Languages languages = defaultLanguages;

    AppScanner() = default;
    AppScanner(std::vector<std::filesystem::path> sources, int maxDepth)
        : sources(std::move(sources)), maxDepth(maxDepth) {}

    static constexpr const char* defaultSystemPrefix = "/System/";
    static std::vector<std::string> defaultLanguages();

    // The date of something whose date can't be read.
    static constexpr Date distantPast = Date::min();

    static std::vector<std::filesystem::path> defaultSources(const std::filesystem::path& home);

    // The records of every bundle found, source order first, walk order within a source.
    // `known` (the previous results by path) spares reading bundles that did not change.
    std::vector<AppRecord> scan(const Known& known) const;

    // Absent when `bundle` is no readable app bundle or is a background-only app.
    static std::optional<AppRecord> record(const std::filesystem::path& bundle, const AppRecord* known,
                                           const std::vector<std::string>& languages,
                                           const std::string& systemPrefix = defaultSystemPrefix);

    // `records` followed by records for those `paths` that lie inside a source, are not
    // nested in another bundle and are not present yet, in ascending path order.
    template <class Paths>
    std::vector<AppRecord> merging(std::vector<AppRecord> records, const Paths& paths) const {
        std::vector<std::string> list(std::begin(paths), std::end(paths));
        return mergingSorted(std::move(records), std::move(list));
    }

    static std::vector<std::string> localizedNames(const std::filesystem::path& resources,
                                                   const std::vector<std::string>& languages);
    static std::optional<Date> dateAdded(const std::filesystem::path& url);
    static bool isNestedInBundle(const std::filesystem::path& url);

    // Hands every bundle below `folder` to `found`, in order, entering folders down to
    // `maxDepth` and each (by resolved path) once per `visited` set.
    void walk(const std::filesystem::path& folder, int depth, std::unordered_set<std::string>& visited,
              const std::function<void(const std::filesystem::path&)>& found) const;

private:
    std::vector<AppRecord> mergingSorted(std::vector<AppRecord> records, std::vector<std::string> paths) const;
};

}  // namespace kestrane
