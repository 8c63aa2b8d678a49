/*
 * Resolves icon names to files from in-memory indexes of the theme folders, so that a look-up
 * lists no folders once its themes are loaded and unchanged. find strips the extension, walks the
 * theme and its parents depth first, then hicolor, then the unthemed folders; the first theme
 * holding the name wins, whatever its sizes. theme loads on demand through load, and findIn picks
 * the nearest size. The caches are mutable and guarded by mutex_, which only find and prepare
 * take; the private methods that touch them expect it held. recheckIfDue must run before the walk,
 * since it frees themes the walk points to.
 */
#include "workspace/IconTheme.h"

#include "foundation/DesktopEntry.h"
#include "foundation/FolderListing.h"
#include "foundation/StandardFolders.h"
#include "foundation/Text.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <tuple>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

// The order matters: Hit stores a position in this array and the lower one wins a tie, so ".png"
// goes before ".svg".
constexpr std::array<std::string_view, 3> extensions{".png", ".svg", ".xpm"};
constexpr int maximumSize = 65536;

std::optional<int> number(const DesktopEntry& index, std::string_view group, std::string_view key) {
    const auto text = index.raw(group, key);
    if (!text) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be a number from 0 to maximumSize: "48" passes, while "48px", "-1" and
    // "70000" count as absent.
    if (error != std::errc() || end != text->data() + text->size() || value < 0 || value > maximumSize) {
        return std::nullopt;
    }
    return value;
}

// When a folder last changed; absent when it does not exist.
std::optional<std::int64_t> stamp(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    // A folder's modification time moves when entries are added, removed or renamed, which is what
    // the index depends on.
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

}  // namespace

struct IconTheme::Directory {
    enum class Type { fixed, scalable, threshold };
    std::string path;  // absolute for the unthemed folders, else below the theme's folder
    int size = 0;
    int scale = 1;
    int minSize = 0;
    int maxSize = 0;
    int threshold = 2;
    Type type = Type::threshold;

    bool matches(int wanted) const {
        // Scaled folders are no exact match, but they still compete through distance: for 48, a
        // 24-pixel folder of scale 2 has distance 0 and loses to a folder that matches.
        if (scale != 1) return false;
        switch (type) {
        case Type::fixed:
            return size == wanted;
        case Type::scalable:
            return minSize <= wanted && wanted <= maxSize;
        case Type::threshold:
            return size - threshold <= wanted && wanted <= size + threshold;
        }
        return false;
    }

    // How far its icons are from the size wanted, in pixels.
    long distance(int wanted) const {
        const long target = wanted;
        switch (type) {
        case Type::fixed:
            // Widened before multiplying, as size and scale may each reach 65536 and their product
            // does not fit an int.
            return std::labs(static_cast<long>(size) * scale - target);
        case Type::scalable:
            if (target < static_cast<long>(minSize) * scale) return static_cast<long>(minSize) * scale - target;
            if (target > static_cast<long>(maxSize) * scale) return target - static_cast<long>(maxSize) * scale;
            return 0;
        case Type::threshold:
            // Size 48 with threshold 2 spans 46 to 50, so 40 is 6 away and 64 is 14 away.
            if (target < static_cast<long>(size - threshold) * scale)
                return static_cast<long>(size - threshold) * scale - target;
            if (target > static_cast<long>(size + threshold) * scale)
                return target - static_cast<long>(size + threshold) * scale;
            return 0;
        }
        return 0;
    }
};

// One file of an icon, kept as three positions instead of a path: in the theme's directories, in
// the base folders and in extensions. findIn and findUnthemed build the path from them.
struct IconTheme::Hit {
    std::uint32_t directory = 0;
    std::uint16_t base = 0;
    std::uint8_t extension = 0;
};

struct IconTheme::Theme {
    std::string name;
    std::vector<std::string> parents;
    std::vector<Directory> directories;
    std::unordered_map<std::string, std::vector<Hit>> icons;
    // Every folder (and index file) read, with its stamp then, to notice changes.
    std::vector<std::pair<std::string, std::optional<std::int64_t>>> watched;

    void index(const std::string& folder, std::uint32_t directory, std::uint16_t base) {
        const auto entries = FolderListing::entries(folder);
        if (!entries) return;
        for (const auto& entry : *entries) {
            if (entry.type == FolderListing::Type::directory) continue;
            const std::string_view file = entry.name;
            for (std::uint8_t e = 0; e < extensions.size(); ++e) {
                // The size test leaves at least one character, so name.front() below is valid.
                // "app.svg" is filed under "app" with extension 1.
                if (file.size() <= extensions[e].size() || !file.ends_with(extensions[e])) continue;
                const std::string_view name = file.substr(0, file.size() - extensions[e].size());
                if (name.front() != '.' && Text::isValidUtf8(name))
                    icons[std::string(name)].push_back({directory, base, e});
                break;
            }
        }
    }
};

IconTheme::Options IconTheme::defaultOptions(const Lookup& environment, std::string themeName) {
    Options options;
    options.themeName = std::move(themeName);
    auto add = [&](const fs::path& folder) {
        fs::path path = folder.lexically_normal();
        if (std::find(options.baseFolders.begin(), options.baseFolders.end(), path) == options.baseFolders.end()) {
            options.baseFolders.push_back(std::move(path));
        }
    };
    if (const auto home = StandardFolders::home(environment)) add(*home / ".icons");
    if (const auto dataHome = StandardFolders::dataHome(environment)) add(*dataHome / "icons");
    for (const auto& folder : StandardFolders::dataDirs(environment)) add(folder / "icons");
    options.pixmapFolders = {"/usr/share/pixmaps"};
    return options;
}

bool IconTheme::isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && Text::isValidUtf8(name);
}

IconTheme::IconTheme(Options options) : options_(std::move(options)) {}

IconTheme::~IconTheme() = default;

std::unique_ptr<IconTheme::Theme> IconTheme::load(const std::string& name) const {
    auto theme = std::make_unique<Theme>();
    theme->name = name;
    std::optional<DesktopEntry> index;
    for (const auto& base : options_.baseFolders) {
        const std::string file = (base / name / "index.theme").string();
        theme->watched.emplace_back(file, stamp(file));
        // The first index that parses describes the theme for all base folders. The others are
        // still watched, since a change may alter which one is first.
        if (index) continue;
        if (auto parsed = DesktopEntry::read(file, nullptr, "Icon Theme")) index = std::move(*parsed);
    }
    for (const auto& base : options_.baseFolders) {
        const std::string folder = (base / name).string();
        theme->watched.emplace_back(folder, stamp(folder));
    }
    if (!index)
        return theme;  // no such theme: nothing is found in it, and it is looked for again when a folder changes

    // Lists in an index are separated by commas.
    auto list = [&](std::string_view key) {
        return Text::split(DesktopEntry::unescape(index->raw("Icon Theme", key).value_or("")), ',');
    };
    for (auto& parent : list("Inherits")) {
        if (isPlainName(parent)) theme->parents.push_back(std::move(parent));
    }
    std::set<std::string> seen;
    for (const char* key : {"Directories", "ScaledDirectories"}) {
        for (auto& path : list(key)) {
            if (theme->directories.size() >= maximumDirectories) break;
            // Each folder is taken once, though both lists may name it, and paths that are
            // absolute or climb out of the theme's folder are refused: "a/../../b" normalises to
            // "../b".
            if (!seen.insert(path).second || path.empty() || path.front() == '/' ||
                fs::path(path).lexically_normal().string().starts_with("..")) {
                continue;
            }
            const auto size = number(*index, path, "Size");
            if (!size || *size == 0) continue;  // a folder without a size is no icon folder
            Directory directory;
            directory.size = *size;
            // Scale 0 is raised to 1, and missing bounds fall back to the size itself, so a
            // Scalable folder without them suits that one size.
            directory.scale = std::max(1, number(*index, path, "Scale").value_or(1));
            directory.minSize = number(*index, path, "MinSize").value_or(*size);
            directory.maxSize = number(*index, path, "MaxSize").value_or(*size);
            directory.threshold = number(*index, path, "Threshold").value_or(2);
            const auto type = index->raw(path, "Type").value_or("Threshold");
            directory.type = type == "Fixed"      ? Directory::Type::fixed
                             : type == "Scalable" ? Directory::Type::scalable
                                                  : Directory::Type::threshold;
            // Moved only now, because path is also the name of the group that the lines above
            // read.
            directory.path = std::move(path);
            theme->directories.push_back(std::move(directory));
        }
    }
    for (std::uint32_t d = 0; d < theme->directories.size(); ++d) {
        for (std::uint16_t b = 0; b < options_.baseFolders.size(); ++b) {
            const std::string folder = (options_.baseFolders[b] / name / theme->directories[d].path).string();
            // The stamp is taken before the listing. The other way round, a file added between the
            // two would be covered by the stamp but absent from the index, and stay unnoticed
            // until the next change.
            theme->watched.emplace_back(folder, stamp(folder));
            theme->index(folder, d, b);
        }
    }
    return theme;
}

void IconTheme::recheckIfDue() const {
    const auto now = options_.now();
    // With an interval of 5 seconds a change may go unseen for that long, which spares a stat of
    // each watched path on every look-up.
    if (checked_ && now - *checked_ < options_.recheckInterval) return;
    checked_ = now;
    auto changed = [](const Theme& theme) {
        return std::any_of(theme.watched.begin(), theme.watched.end(),
                           [](const auto& entry) { return stamp(entry.first) != entry.second; });
    };
    for (auto it = themes_.begin(); it != themes_.end();) {
        // One differing stamp drops the whole theme; it is loaded again when next asked for.
        it = changed(*it->second) ? themes_.erase(it) : std::next(it);
    }
    if (unthemed_ && changed(*unthemed_)) unthemed_.reset();
}

// The pointer stays valid while other themes are added, because each theme is allocated on its
// own. The recursion in find depends on that.
const IconTheme::Theme* IconTheme::theme(const std::string& name) const {
    auto found = themes_.find(name);
    if (found == themes_.end()) found = themes_.emplace(name, load(name)).first;
    return found->second.get();
}

std::optional<fs::path> IconTheme::findIn(const Theme& theme, const std::string& name, int size) const {
    const auto found = theme.icons.find(name);
    if (found == theme.icons.end()) return std::nullopt;
    const Hit* best = nullptr;
    long bestDistance = 0;
    auto order = [](const Hit& hit) { return std::tuple(hit.directory, hit.base, hit.extension); };
    for (const Hit& hit : found->second) {
        const Directory& directory = theme.directories[hit.directory];
        // A match counts as -1 and so beats a distance of 0. Ties go to the folder listed first in
        // the index, then the earlier base folder, then the earlier extension. For 40, threshold
        // folders of 32 and 48 are both 6 away, so the one listed first wins.
        const long distance = directory.matches(size) ? -1 : directory.distance(size);
        if (best == nullptr || distance < bestDistance || (distance == bestDistance && order(hit) < order(*best))) {
            best = &hit;
            bestDistance = distance;
        }
    }
    return options_.baseFolders[best->base] / theme.name / theme.directories[best->directory].path /
           (name + std::string(extensions[best->extension]));
}

std::optional<fs::path> IconTheme::findUnthemed(const std::string& name) const {
    if (!unthemed_) {
        unthemed_ = std::make_unique<Theme>();
        // Each folder becomes a Directory of its own with an absolute path, so base stays 0 and
        // sizes play no part. Base folders go before pixmap folders, and just the files lying
        // directly in them are indexed.
        std::vector<fs::path> folders = options_.baseFolders;
        folders.insert(folders.end(), options_.pixmapFolders.begin(), options_.pixmapFolders.end());
        for (std::uint32_t f = 0; f < folders.size(); ++f) {
            Directory directory;
            directory.path = folders[f].string();
            unthemed_->directories.push_back(directory);
            unthemed_->watched.emplace_back(directory.path, stamp(directory.path));
            unthemed_->index(directory.path, f, 0);
        }
    }
    const auto found = unthemed_->icons.find(name);
    if (found == unthemed_->icons.end()) return std::nullopt;
    const auto best = std::min_element(found->second.begin(), found->second.end(), [](const Hit& a, const Hit& b) {
        // Folder order counts before extension: an ".xpm" in an earlier folder beats a ".png" in a
        // later one.
        return std::tie(a.directory, a.extension) < std::tie(b.directory, b.extension);
    });
    return fs::path(unthemed_->directories[best->directory].path) / (name + std::string(extensions[best->extension]));
}

void IconTheme::prepare() const {
    std::lock_guard lock(mutex_);
    recheckIfDue();
    std::set<std::string> visited;
    std::function<void(const std::string&, int)> load = [&](const std::string& themeName, int depth) {
        if (depth > maximumInheritance || !isPlainName(themeName) || !visited.insert(themeName).second) return;
        for (const auto& parent : theme(themeName)->parents) load(parent, depth + 1);
    };
    load(options_.themeName, 0);
    load("hicolor", 0);
    // Called for its side effect: the empty name matches no icon, but the index gets built.
    findUnthemed({});
}

std::optional<fs::path> IconTheme::find(std::string_view given, int pixelSize) const {
    std::string name(given);
    for (const auto extension : extensions) {
        if (name.size() > extension.size() && name.ends_with(extension)) {
            name.resize(name.size() - extension.size());
            break;
        }
    }
    // Tested after the extension is gone, as "..png" turns into "." only then.
    if (!isPlainName(name) || pixelSize <= 0) return std::nullopt;

    std::lock_guard lock(mutex_);
    recheckIfDue();
    std::set<std::string> visited;
    std::function<std::optional<fs::path>(const std::string&, int)> search = [&](const std::string& themeName,
                                                                                 int depth) -> std::optional<fs::path> {
        // The visited set ends cycles of themes that inherit each other and keeps a shared parent
        // from being searched twice. If hicolor was already reached as a parent, the search for it
        // further down returns at once.
        if (depth > maximumInheritance || !isPlainName(themeName) || !visited.insert(themeName).second) {
            return std::nullopt;
        }
        const Theme* found = theme(themeName);
        if (auto file = findIn(*found, name, pixelSize)) return file;
        for (const auto& parent : found->parents) {
            if (auto file = search(parent, depth + 1)) return file;
        }
        return std::nullopt;
    };
    if (auto file = search(options_.themeName, 0)) return file;
    if (auto file = search("hicolor", 0)) return file;
    return findUnthemed(name);
}

}  // namespace kestrane
