#pragma once

#include "KestraneCore/apps/AppIdentity.h"
#include "KestraneCore/layout/HiddenPlace.h"
#include "KestraneCore/layout/LayoutPage.h"
#include "KestraneCore/layout/RenamedApp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// The user's arrangement: pages of apps and folders, hidden apps with their places, and
// custom app names. Reading from a file checks none of the engine's rules.
struct LayoutDocument {
    static constexpr std::int64_t currentSchemaVersion = 1;

    std::int64_t schemaVersion = currentSchemaVersion;
    std::vector<LayoutPage> pages;
    std::vector<AppIdentity> hidden;
    std::vector<HiddenPlace> hiddenPlaces;
    std::vector<RenamedApp> renamed;

    LayoutDocument() = default;
    LayoutDocument(std::vector<LayoutPage> pages, std::vector<AppIdentity> hidden,
                   std::vector<HiddenPlace> hiddenPlaces, std::vector<RenamedApp> renamed)
        : pages(std::move(pages)),
          hidden(std::move(hidden)),
          hiddenPlaces(std::move(hiddenPlaces)),
          renamed(std::move(renamed)) {}

    // Every placed app in reading order, a folder's apps at the folder's place. Hidden apps
    // are not included; an app placed twice is listed twice.
    std::vector<AppIdentity> allApps() const;
    // The first custom name stored for exactly this identity.
    std::optional<std::string> customName(const AppIdentity& app) const;

    friend bool operator==(const LayoutDocument&, const LayoutDocument&) = default;
};

}  // namespace kestrane
