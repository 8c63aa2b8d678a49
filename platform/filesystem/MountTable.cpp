/*
 * Turns the text of the kernel's mount table into mount points and answers questions about paths
 * from them. One parser, `mounts`, does the reading; the plain list of points and the versions
 * that read /proc/self/mountinfo are built on it. The table is read afresh on each request and
 * nothing is cached, so two calls may see different mounts. `volumeHolding` works only on the
 * lists it is given.
 */
#include "filesystem/MountTable.h"

#include "foundation/FileReader.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace kestrane::MountTable {

namespace {

std::string unescaped(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto digit = [&](std::size_t k) { return field[k] >= '0' && field[k] <= '7'; };
        // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a space. A backslash without three octal digits
        // after it is kept as it stands.
        if (field[i] == '\\' && i + 3 < field.size() && digit(i + 1) && digit(i + 2) && digit(i + 3)) {
            const int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            out.push_back(static_cast<char>(value));
            // With the loop's own step this passes all four characters, so decoded output is never
            // decoded again.
            i += 3;
            continue;
        }
        out.push_back(field[i]);
    }
    return out;
}

}  // namespace

std::vector<std::string> mountPoints(std::string_view mountinfo) {
    std::vector<std::string> result;
    for (auto& mount : mounts(mountinfo)) result.push_back(std::move(mount.point));
    return result;
}

std::vector<Mount> mounts(std::string_view mountinfo) {
    std::vector<Mount> result;
    while (!mountinfo.empty()) {
        const auto end = mountinfo.find('\n');
        std::string_view line = mountinfo.substr(0, end);
        // A last line without a newline must use up the rest, since `npos + 1` wraps to 0 and the
        // loop would never end.
        mountinfo.remove_prefix(end == std::string_view::npos ? mountinfo.size() : end + 1);
        // id parent major:minor root mount-point ...
        long long id = -1;
        const std::string_view first = line.substr(0, line.find(' '));
        // An id that is no number or overflows becomes -1, but its mount point is still listed.
        if (std::from_chars(first.data(), first.data() + first.size(), id).ec != std::errc()) id = -1;
        // Drops id, parent, device and root: "41 22 8:1 / /media/disk rw" becomes "/media/disk
        // rw". A line that is too short ends up empty and is skipped below.
        for (int field = 0; field < 4 && !line.empty(); ++field) {
            const auto space = line.find(' ');
            line.remove_prefix(space == std::string_view::npos ? line.size() : space + 1);
        }
        const std::string_view point = line.substr(0, line.find(' '));
        if (!point.empty()) result.push_back({id, unescaped(point)});
    }
    return result;
}

std::optional<std::vector<Mount>> currentMounts() {
    auto table = FileReader::read("/proc/self/mountinfo", 16 * 1024 * 1024);
    if (!table) return std::nullopt;
    return mounts(*table);
}

std::optional<std::vector<std::string>> current() {
    // The table of a busy system is a few hundred kilobytes at most.
    auto table = FileReader::read("/proc/self/mountinfo", 16 * 1024 * 1024);
    if (!table) return std::nullopt;
    return mountPoints(*table);
}

const std::vector<std::string>& volumeFolders() {
    static const std::vector<std::string> folders = {"/Volumes", "/media", "/run/media"};
    return folders;
}

std::optional<std::string> volumeHolding(std::string_view path, const std::vector<std::string>& points,
                                         const std::vector<std::string>& folders) {
    // The character after the prefix must be a slash, so "/media/usb" holds "/media/usb/a" but not
    // "/media/usb2".
    auto holds = [](std::string_view outer, std::string_view inner) {
        return inner.starts_with(outer) && (inner.size() == outer.size() || inner[outer.size()] == '/');
    };
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    std::optional<std::string> best;
    for (const auto& point : points) {
        const bool removable = std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) {
            // The size test leaves out a mount on the folder itself, such as "/media".
            return point.size() > folder.size() + 1 && holds(folder, point);
        });
        if (!removable || !holds(point, path)) continue;
        // With nested mounts the innermost wins; of equal points the first stays.
        if (!best || point.size() > best->size()) best = point;
    }
    return best;
}

bool isMounted(const std::string& path) {
    const auto points = current();
    if (!points) {
        std::error_code error;
        return std::filesystem::exists(path, error);
    }
    // Table entries carry no trailing slash, so "/media/usb/" is trimmed to match; "/" stays
    // whole.
    std::string wanted = path;
    while (wanted.size() > 1 && wanted.back() == '/') wanted.pop_back();
    return std::find(points->begin(), points->end(), wanted) != points->end();
}

}  // namespace kestrane::MountTable
