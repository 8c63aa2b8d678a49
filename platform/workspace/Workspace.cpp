#include "workspace/Workspace.h"

#include "foundation/FileReader.h"

#include <plist/plist.h>
#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane::Workspace {

namespace fs = std::filesystem;

namespace {

// libplist parses and frees nested containers recursively, so a crafted Info.plist a
// megabyte long can nest deep enough to overflow an ordinary thread's stack. The parse runs on
// a thread of its own with room for the deepest nesting that fits in the size cap; the stack
// is only reserved, and pages are used as the recursion reaches them.
constexpr std::size_t parserStackSize = 128 * 1024 * 1024;

// libplist checks binary plists for reference cycles with a linear search of the path from
// the top, which makes nesting cost quadratic time: a crafted file a megabyte long would take
// most of a minute. No real Info.plist nests more than a few levels.
constexpr std::size_t maximumBinaryNesting = 512;

std::uint64_t bigEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Whether a binary plist's containers nest no deeper than the limit along any path of
// references. Malformed files pass: the parser refuses them itself.
bool binaryNestingWithinLimit(std::string_view bytes) {
    constexpr std::size_t trailerSize = 32;
    if (bytes.size() < 8 + trailerSize) return true;
    const std::size_t trailer = bytes.size() - trailerSize;
    const std::size_t offsetSize = static_cast<unsigned char>(bytes[trailer + 6]);
    const std::size_t referenceSize = static_cast<unsigned char>(bytes[trailer + 7]);
    const std::uint64_t objectCount = bigEndian(bytes, trailer + 8, 8);
    const std::uint64_t top = bigEndian(bytes, trailer + 16, 8);
    const std::uint64_t table = bigEndian(bytes, trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || referenceSize < 1 || referenceSize > 8) return true;
    if (objectCount > bytes.size() || top >= objectCount || table > trailer ||
        objectCount * offsetSize > trailer - table) {
        return true;
    }

    // The references an object holds: where they start and how many.
    const auto children = [&](std::uint64_t index) -> std::pair<std::size_t, std::uint64_t> {
        const std::uint64_t at = bigEndian(bytes, static_cast<std::size_t>(table + index * offsetSize), offsetSize);
        if (at >= trailer) return {0, 0};
        const auto marker = static_cast<unsigned char>(bytes[at]);
        const int type = marker >> 4;
        if (type != 0xA && type != 0xC && type != 0xD) return {0, 0};
        std::size_t position = static_cast<std::size_t>(at) + 1;
        std::uint64_t count = marker & 0x0F;
        if (count == 0x0F) {
            if (position >= trailer) return {0, 0};
            const auto lengthMarker = static_cast<unsigned char>(bytes[position]);
            const std::size_t lengthSize = std::size_t{1} << (lengthMarker & 0x03);
            if ((lengthMarker >> 4) != 0x1 || position + 1 + lengthSize > trailer) return {0, 0};
            count = bigEndian(bytes, position + 1, lengthSize);
            position += 1 + lengthSize;
        }
        if (type == 0xD) count *= 2;
        if (count > (trailer - position) / referenceSize) return {0, 0};
        return {position, count};
    };

    // Longest path of references from the top, depth first without recursion; each object's
    // height below it is worked out once.
    constexpr std::uint32_t unknown = UINT32_MAX, visiting = UINT32_MAX - 1;
    std::vector<std::uint32_t> height(static_cast<std::size_t>(objectCount), unknown);
    struct Frame {
        std::uint64_t index;
        std::size_t position;
        std::uint64_t remaining;
        std::uint32_t tallest;
    };
    std::vector<Frame> path;
    const auto enter = [&](std::uint64_t index) {
        const auto [position, count] = children(index);
        height[static_cast<std::size_t>(index)] = visiting;
        path.push_back({index, position, count, 0});
    };
    enter(top);
    while (!path.empty()) {
        if (path.size() > maximumBinaryNesting) return false;
        Frame& frame = path.back();
        if (frame.remaining == 0) {
            const std::uint32_t done = frame.tallest + 1;
            height[static_cast<std::size_t>(frame.index)] = done;
            path.pop_back();
            if (!path.empty()) path.back().tallest = std::max(path.back().tallest, done);
            continue;
        }
        const std::uint64_t child = bigEndian(bytes, frame.position, referenceSize);
        frame.position += referenceSize;
        --frame.remaining;
        if (child >= objectCount) continue;
        const std::uint32_t known = height[static_cast<std::size_t>(child)];
        if (known == visiting) continue;  // a cycle: the parser refuses it
        if (known == unknown) {
            enter(child);
        } else {
            if (path.size() + known > maximumBinaryNesting) return false;
            frame.tallest = std::max(frame.tallest, known);
        }
    }
    return true;
}

struct ParseJob {
    const std::string* bytes = nullptr;
    std::optional<std::string> name;
};

std::optional<std::string> readIconFileName(const std::string& plistBytes) {
    if (plistBytes.size() > UINT32_MAX) return std::nullopt;
    if (plistBytes.starts_with("bplist00") && !binaryNestingWithinLimit(plistBytes)) return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(plistBytes.data(), static_cast<std::uint32_t>(plistBytes.size()), &root);
    if (root == nullptr) return std::nullopt;
    const std::unique_ptr<void, void (*)(plist_t)> owner(root, plist_free);
    if (plist_get_node_type(root) != PLIST_DICT) return std::nullopt;
    const plist_t item = plist_dict_get_item(root, "CFBundleIconFile");
    if (item == nullptr || plist_get_node_type(item) != PLIST_STRING) return std::nullopt;
    char* value = nullptr;
    plist_get_string_val(item, &value);
    if (value == nullptr) return std::nullopt;
    std::string name(value);
    std::free(value);
    return name;
}

void* parseOnThread(void* argument) {
    auto* job = static_cast<ParseJob*>(argument);
    job->name = readIconFileName(*job->bytes);
    return nullptr;
}

std::optional<std::string> iconFileName(const std::string& plistBytes) {
    ParseJob job{&plistBytes, std::nullopt};
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return std::nullopt;
    pthread_t thread;
    const bool started = pthread_attr_setstacksize(&attributes, parserStackSize) == 0 &&
                         pthread_create(&thread, &attributes, parseOnThread, &job) == 0;
    pthread_attr_destroy(&attributes);
    if (!started) return std::nullopt;
    pthread_join(thread, nullptr);
    return job.name;
}

}  // namespace

std::optional<fs::path> bundleIconFile(const fs::path& bundle) {
    const auto bytes = FileReader::read(bundle / "Contents" / "Info.plist", maximumInfoPlistSize);
    if (!bytes) return std::nullopt;
    auto name = iconFileName(*bytes);
    // The name comes from the bundle: only a plain name inside its resources folder is taken.
    if (!name || name->empty() || *name == "." || *name == ".." || name->find('/') != std::string::npos) {
        return std::nullopt;
    }
    if (!fs::path(*name).has_extension()) *name += ".icns";
    return bundle / "Contents" / "Resources" / *name;
}

FileIcon iconForFile(const fs::path& file) {
    const auto iconFile = bundleIconFile(file);
    if (!iconFile) return FileIcon::generic();
    const auto bytes = FileReader::read(*iconFile, maximumIconFileSize);
    if (!bytes || bytes->empty()) return FileIcon::generic();
    return FileIcon::fromBytes(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
}

std::optional<QImage> iconImage(const fs::path& file, int pixelSize) {
    return iconForFile(file).bestImage(pixelSize);
}

}  // namespace kestrane::Workspace
