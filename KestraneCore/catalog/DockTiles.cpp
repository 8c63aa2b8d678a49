/*
 * Works on two kinds of pinned-app list, both as plain values: the Dock's property-list tiles and
 * a desktop's list of desktop-file IDs. For the Dock, read() fetches the tiles, adding() builds a
 * new list after asking contains() whether the app is already there, and write() stores the
 * result. Nothing reaches the disk until write() is called, and adding() returning nothing tells
 * the caller there is nothing to write. The favourites functions follow the same pattern but leave
 * loading and storing to the caller.
 */
#include "KestraneCore/catalog/DockTiles.h"

#include "KestraneCore/apps/AppRecord.h"
#include "foundation/FileURL.h"
#include "foundation/PreferenceDomain.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace kestrane::DockTiles {

namespace fs = std::filesystem;

namespace {

// Builds a key for comparing paths, not a usable path, since the outer slashes are stripped:
// "/Applications/Foo.app/" gives "Applications/Foo.app". realpath() needs the whole path to exist;
// for an app that is gone, weakly_canonical() still resolves the part that does exist.
std::string comparable(const fs::path& path) {
    const fs::path normal = path.lexically_normal();
    std::string text;
    char buffer[PATH_MAX];
    if (::realpath(normal.c_str(), buffer) != nullptr) {
        text = buffer;
    } else {
        std::error_code error;
        const auto weak = fs::weakly_canonical(normal, error);
        text = error ? normal.string() : weak.string();
    }
    // A path of slashes alone, or an empty one, has no key text and gives an empty string.
    const auto first = text.find_first_not_of('/');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of('/');
    return text.substr(first, last - first + 1);
}

// Null both when the key is missing and when its value is not a dictionary, so callers need a
// single check. The pointer reaches into the passed dictionary and is valid only as long as that
// entry is.
const PropertyList::Dictionary* dictionaryAt(const PropertyList::Dictionary& dictionary, const std::string& key) {
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : found->second.dictionary();
}

}  // namespace

// Tiles that lack the expected dictionaries or strings are skipped rather than treated as errors,
// because the list may hold entries of other shapes.
bool contains(const fs::path& app, const std::optional<std::string>& bundleID, const TileList& tiles) {
    const std::string target = comparable(app);
    for (const auto& tile : tiles) {
        const auto* fields = tile.dictionary();
        if (fields == nullptr) continue;
        const auto* data = dictionaryAt(*fields, "tile-data");
        if (data == nullptr) continue;
        // A matching identifier settles it without looking at the path, so an app that has moved
        // still counts as present. A different or missing identifier does not rule the tile out;
        // its path is compared next.
        if (bundleID) {
            const auto found = data->find("bundle-identifier");
            if (found != data->end() && found->second.string() && *found->second.string() == *bundleID) return true;
        }
        const auto* file = dictionaryAt(*data, "file-data");
        if (file == nullptr) continue;
        const auto url = file->find("_CFURLString");
        if (url == file->end() || url->second.string() == nullptr) continue;
        // The Dock keeps what it wrote, but other tools write spaces and letters unescaped.
        const auto path = FileURL::localPath(*url->second.string(), FileURL::Parsing::lenient);
        if (path && comparable(*path) == target) return true;
    }
    return false;
}

// Takes the list by value and returns it extended, so the caller's own copy is untouched unless it
// was moved in.
std::optional<TileList> adding(const fs::path& app, const std::string& label,
                               const std::optional<std::string>& bundleID, TileList tiles) {
    if (contains(app, bundleID, tiles)) return std::nullopt;
    // This record exists only to turn the path into a URL through AppRecord::url(). Trailing
    // slashes are removed first, though a lone "/" is kept.
    AppRecord folder;
    folder.identity.path = app.string();
    while (folder.identity.path.size() > 1 && folder.identity.path.back() == '/') folder.identity.path.pop_back();
    std::string url = folder.url();
    // The stored URL ends in a slash, added only when url() did not already supply one.
    if (url.back() != '/') url.push_back('/');

    PropertyList::Dictionary file;
    file.emplace("_CFURLString", PropertyList(std::move(url)));
    file.emplace("_CFURLStringType", PropertyList(std::int64_t{15}));
    PropertyList::Dictionary data;
    data.emplace("file-data", PropertyList(std::move(file)));
    data.emplace("file-label", PropertyList(label));
    // Without an identifier the key is left out entirely, and later calls to contains() can
    // recognise the tile by its path alone.
    if (bundleID) data.emplace("bundle-identifier", PropertyList(*bundleID));
    PropertyList::Dictionary tile;
    tile.emplace("tile-type", PropertyList(std::string("file-tile")));
    tile.emplace("tile-data", PropertyList(std::move(data)));
    tiles.emplace_back(std::move(tile));
    return tiles;
}

Expected<TileList, std::error_code> read(const fs::path& directory) {
    auto values = PreferenceDomain::read(directory, domain);
    if (!values) return Unexpected{values.error()};
    const auto found = values->find(key);
    // A missing key and a value that is not an array both count as an empty list; only a failed
    // read of the domain is an error.
    if (found == values->end() || found->second.array() == nullptr) return TileList{};
    return *found->second.array();
}

std::error_code write(const fs::path& directory, const TileList& tiles) {
    auto values = PreferenceDomain::read(directory, domain);
    // The whole domain is read first because it is written back whole. Stopping on a failed read
    // keeps the other settings from being replaced by a dictionary holding only the tiles.
    if (!values) return values.error();
    (*values)[key] = tiles;
    return PreferenceDomain::write(directory, domain, *values);
}

// The ID comes from the bundle identifier, while the path only proves that the app is a desktop
// entry: identifier "org.gnome.Nautilus" with a path ending in ".desktop" gives
// "org.gnome.Nautilus.desktop".
std::optional<std::string> favoriteID(const AppIdentity& app) {
    static constexpr std::string_view suffix = ".desktop";
    const std::string& path = app.path;
    if (!app.bundleID || app.bundleID->empty()) return std::nullopt;
    // The length test comes first so that the subtraction cannot wrap below zero; it also turns
    // away a path that is nothing but the suffix.
    if (path.size() <= suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    return *app.bundleID + std::string(suffix);
}

bool contains(const std::string& favoriteID, const Favorites& favorites) {
    return std::find(favorites.begin(), favorites.end(), favoriteID) != favorites.end();
}

std::optional<Favorites> adding(const std::string& favoriteID, Favorites favorites) {
    if (contains(favoriteID, favorites)) return std::nullopt;
    favorites.push_back(favoriteID);
    return favorites;
}

}  // namespace kestrane::DockTiles
