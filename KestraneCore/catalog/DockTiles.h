#pragma once

#include "KestraneCore/apps/AppIdentity.h"
#include "foundation/Expected.h"
#include "foundation/PropertyList.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace kestrane {

// The Dock's list of permanent app tiles: where it is kept, whether an app has a tile, and
// how to add one, in the Dock's own format.
namespace DockTiles {

inline constexpr const char* domain = "com.apple.dock";
inline constexpr const char* key = "persistent-apps";

// The tiles in order; entries of unexpected types are kept as they are.
using TileList = PropertyList::Array;

// True when a tile has `bundleID` (when one is given) or names the same folder as `app`
// (standardized, symbolic links resolved, leading and trailing "/" ignored).
bool contains(const std::filesystem::path& app, const std::optional<std::string>& bundleID, const TileList& tiles);

// `tiles` with a new tile for the app at the end; absent when the list already has one.
std::optional<TileList> adding(const std::filesystem::path& app, const std::string& label,
                               const std::optional<std::string>& bundleID, TileList tiles);

// The tile list stored in the domain's file in `directory` (empty when there is none).
Expected<TileList, std::error_code> read(const std::filesystem::path& directory);

// Stores `tiles` in the domain's file, keeping the domain's other values.
std::error_code write(const std::filesystem::path& directory, const TileList& tiles);

// ---- A desktop's dock favourites ----

// GNOME Shell's dash (and Dash to Dock) keep their app tiles as a list of desktop-file IDs
// ("org.gnome.Nautilus.desktop"), which only apps that are desktop entries can be in.
using Favorites = std::vector<std::string>;

// The desktop-file ID of an app found as a desktop entry; absent for an app bundle.
std::optional<std::string> favoriteID(const AppIdentity& app);
// The list names the ID.
bool contains(const std::string& favoriteID, const Favorites& favorites);
// `favorites` with the ID appended; absent when the list already names it.
std::optional<Favorites> adding(const std::string& favoriteID, Favorites favorites);

}  // namespace DockTiles

}  // namespace kestrane
