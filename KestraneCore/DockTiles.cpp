/*
 * Works on the list of Dock tiles kept as a property-list array in a preference domain. A caller
 * reads the list, asks for a tile to be added and writes the result back; adding first runs
 * contains, which matches an app by bundle identifier or by the path in a tile's file URL. Both
 * paths go through the same normalization before they are compared, so different spellings and
 * symbolic links to one place can match. Tiles of an unexpected shape are skipped, not treated as
 * errors.
 */
#include "KestraneCore/DockTiles.h"

#include "KestraneCore/AppRecord.h"
#include "foundation/PreferenceDomain.h"

#include <climits>
#include <cstdlib>

namespace kestrane::DockTiles {

namespace fs = std::filesystem;

namespace {

// Gives -1 for anything but a hex digit, which pathOfFileURL takes as a broken escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path of a file URL ("file:///Applications/Safari.app/", host empty or "localhost");
// absent for any other URL or a broken escape.
std::optional<std::string> pathOfFileURL(const std::string& url) {
    constexpr std::string_view scheme = "file://";
    if (url.size() < scheme.size()) return std::nullopt;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        const char c = url[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != scheme[i]) return std::nullopt;
    }
    std::string_view rest = std::string_view(url).substr(scheme.size());
    if (rest.substr(0, 9) == "localhost") rest.remove_prefix(9);
    if (rest.empty() || rest.front() != '/') return std::nullopt;
    // The cut comes before decoding, so an escaped %3F or %23 stays part of the path.
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path.push_back(rest[i]);
            continue;
        }
        // Both digits must be there: "/a%2" ends too early, while "/a%20b" gives 2 * 16 + 0 = 32,
        // a space.
        if (i + 2 >= rest.size() || hexValue(rest[i + 1]) < 0 || hexValue(rest[i + 2]) < 0) return std::nullopt;
        const int byte = hexValue(rest[i + 1]) * 16 + hexValue(rest[i + 2]);
        // A zero byte would end the path early once it is passed on as a C string.
        if (byte == 0) return std::nullopt;
        path.push_back(static_cast<char>(byte));
        i += 2;
    }
    return path;
}

// With no links involved, "/Applications/Safari.app/" and "/Applications/Safari.app" both end as
// "Applications/Safari.app". realpath needs the whole path to exist; for an app that is gone,
// weakly_canonical resolves the part that does and normalizes the rest. The root comes back as an
// empty string.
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
    const auto first = text.find_first_not_of('/');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of('/');
    return text.substr(first, last - first + 1);
}

const PropertyList::Dictionary* dictionaryAt(const PropertyList::Dictionary& dictionary, const std::string& key) {
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : found->second.dictionary();
}

}  // namespace

bool contains(const fs::path& app, const std::optional<std::string>& bundleID, const TileList& tiles) {
    const std::string target = comparable(app);
    for (const auto& tile : tiles) {
        const auto* fields = tile.dictionary();
        if (fields == nullptr) continue;
        const auto* data = dictionaryAt(*fields, "tile-data");
        if (data == nullptr) continue;
        // A tile with another identifier isn't ruled out: its path is still compared below.
        if (bundleID) {
            const auto found = data->find("bundle-identifier");
            if (found != data->end() && found->second.string() && *found->second.string() == *bundleID) return true;
        }
        const auto* file = dictionaryAt(*data, "file-data");
        if (file == nullptr) continue;
        const auto url = file->find("_CFURLString");
        if (url == file->end() || url->second.string() == nullptr) continue;
        const auto path = pathOfFileURL(*url->second.string());
        if (path && comparable(*path) == target) return true;
    }
    return false;
}

// An absent result means the app already has a tile, so there is nothing to write.
std::optional<TileList> adding(const fs::path& app, const std::string& label, const std::optional<std::string>& bundleID,
                               TileList tiles) {
    if (contains(app, bundleID, tiles)) return std::nullopt;
    AppRecord folder;
    folder.identity.path = app.string();
    while (folder.identity.path.size() > 1 && folder.identity.path.back() == '/') folder.identity.path.pop_back();
    std::string url = folder.url();
    if (url.back() != '/') url.push_back('/');

    PropertyList::Dictionary file;
    file.emplace("_CFURLString", PropertyList(std::move(url)));
    file.emplace("_CFURLStringType", PropertyList(std::int64_t{15}));
    PropertyList::Dictionary data;
    data.emplace("file-data", PropertyList(std::move(file)));
    data.emplace("file-label", PropertyList(label));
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
    // A missing key or a value that isn't an array counts as an empty list; only a failed read of
    // the domain is an error.
    if (found == values->end() || found->second.array() == nullptr) return TileList{};
    return *found->second.array();
}

std::error_code write(const fs::path& directory, const TileList& tiles) {
    // The whole domain is read first so that its other keys survive, and a failed read returns
    // before anything is overwritten.
    auto values = PreferenceDomain::read(directory, domain);
    if (!values) return values.error();
    (*values)[key] = tiles;
    return PreferenceDomain::write(directory, domain, *values);
}

}  // namespace kestrane::DockTiles
