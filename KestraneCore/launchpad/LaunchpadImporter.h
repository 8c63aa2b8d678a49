#pragma once

#include "KestraneCore/apps/AppIdentity.h"
#include "KestraneCore/layout/LayoutDocument.h"
#include "foundation/Expected.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrane {

// Turns the arrangement saved by the old system launcher (an SQLite database of pages,
// folders and apps) into a layout document. The user's database files are only read: they
// are copied into a private temporary folder, the copy is read, and the folder is removed
// again on every way out. Synchronous; callers run it off the main thread.
class LaunchpadImporter {
public:
    struct Failure {
        enum class Case { notFound, unreadable, empty };
        Case kind = Case::empty;
        std::string text;  // notFound: the path looked for; unreadable: why

        static Failure notFound(std::string path) { return {Case::notFound, std::move(path)}; }
        static Failure unreadable(std::string message) { return {Case::unreadable, std::move(message)}; }
        static Failure empty() { return {Case::empty, {}}; }
        friend bool operator==(const Failure&, const Failure&) = default;
    };

    // One row of the items table.
    struct Item {
        static constexpr std::int64_t folderType = 2;
        static constexpr std::int64_t pageType = 3;
        static constexpr std::int64_t appType = 4;

        std::int64_t id = 0;
        std::string uuid;
        std::int64_t type = 0;
        std::int64_t parent = 0;
        std::int64_t ordering = 0;

        friend bool operator==(const Item&, const Item&) = default;
    };

    // One row of the apps table.
    struct App {
        std::string title;
        std::optional<std::string> bundleID;
        std::optional<std::string> path;  // where its bookmark resolves to

        friend bool operator==(const App&, const App&) = default;
    };

    struct Tree {
        std::int64_t root = 1;
        // Every parent's children by ascending ordering, equal orderings by ascending id.
        std::unordered_map<std::int64_t, std::vector<Item>> children;
        std::unordered_map<std::int64_t, App> apps;
        std::unordered_map<std::int64_t, std::string> folderTitles;

        // The page children of an item, in order, without the launcher's holding pages.
        std::vector<Item> pages(std::int64_t under) const;
        // The app an app item stands for; absent when it has no usable app row.
        std::optional<AppIdentity> identity(const Item& item) const;
        // New pages and folders (fresh ids) for everything reachable from the root's pages.
        LayoutDocument document() const;
    };

    // Where the old launcher's database is looked for: "com.apple.dock.launchpad/db/db" in
    // the per-user folder "$XDG_DATA_HOME/Kestrane/Darwin" (default ~/.local/share), into
    // which a user copies it from the old system. Absent when no data folder is known.
    static std::optional<std::filesystem::path> defaultDatabaseURL();

    static Expected<LayoutDocument, Failure> importLayout(const std::filesystem::path& from);
};

}  // namespace kestrane
