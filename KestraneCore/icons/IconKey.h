#pragma once

#include "KestraneCore/apps/AppRecord.h"

#include <cstddef>
#include <functional>
#include <string>

namespace kestrane {

// One rendering of one app's icon. Its cache file name is derived from all four fields, so a
// file written in one run is found again in the next while none of them changes.
struct IconKey {
    std::string path;  // exactly as the app record holds it; links are not resolved
    Date modified{};
    int pixelSize = 0;
    std::string variant;  // the appearance; empty when there is none
    // What the icon is drawn from besides the app's own file (a desktop entry's icon file and
    // its date); empty for an app bundle, whose icon lies inside it.
    std::string source;

    IconKey() = default;
    IconKey(std::string path, Date modified, int pixelSize, std::string variant, std::string source = {})
        : path(std::move(path)),
          modified(modified),
          pixelSize(pixelSize),
          variant(std::move(variant)),
          source(std::move(source)) {}

    // 20 lower-case hex digits of the SHA-256 of the path's bytes, then "-". Depends on the
    // path alone, byte for byte: two byte forms of one name give two prefixes.
    std::string filePrefix() const;
    // "-", the pixel size, "-" and the variant when there is one, ".png". Characters of the
    // variant that could leave the folder or confuse a listing are written as "%" and two hex
    // digits, so distinct variants stay apart.
    std::string fileSuffix() const;
    // The prefix, the stamp, the suffix. The stamp is the whole seconds since 1970 (truncated
    // toward zero), followed, when there is a source, by 20 digits of its digest: a rendering
    // of another icon file is another file, and replaces the old one as a newer date does.
    std::string fileName() const;

    std::size_t hash() const;
    friend bool operator==(const IconKey& a, const IconKey& b);
};

}  // namespace kestrane

template <>
struct std::hash<kestrane::IconKey> {
    std::size_t operator()(const kestrane::IconKey& key) const noexcept { return key.hash(); }
};
