/*
 * Feeds arbitrary bytes to both bookmark readers and traps when they disagree on whether the input
 * is readable, or when an accepted path breaks the rules checked below.
 */
#include "KestraneCore/launchpad/BookmarkData_p.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto components = kestrane::BookmarkData::pathComponents(bytes);
    const auto path = kestrane::BookmarkData::path(bytes);
    if (components.has_value() != path.has_value()) __builtin_trap();
    if (!path) return 0;
    // Whatever is accepted must be an absolute path of plain names, no longer than allowed.
    if (path->empty() || path->front() != '/' || path->size() > kestrane::BookmarkData::maximumPathLength ||
        path->find('\0') != std::string::npos) {
        __builtin_trap();
    }
    // Dereferencing the components needs no check of its own: a path is present here, and the
    // comparison above traps unless both are.
    for (const auto& name : *components) {
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) __builtin_trap();
    }
    return 0;
}
