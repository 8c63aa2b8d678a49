/*
 * Helpers that prepare app bundles, encoded text and file times for tests. makeBundle turns a
 * dictionary into an XML or binary property list and writes it as Info.plist in the folder that
 * fits the kind of app; the binary form is made from the XML one.
 */
#pragma once

#include "KestraneCore/apps/AppRecord.h"
#include "foundation/PropertyList.h"
#include "support/TemporaryDirectory.h"

#include <plist/plist.h>

#include <filesystem>
#include <string>

namespace kestrane::test {

inline std::string xmlPlist(const PropertyList::Dictionary& values) { return PropertyList(values).xml(); }

inline std::string binaryPlist(const PropertyList::Dictionary& values) {
    const std::string xml = xmlPlist(values);
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    // The binary form contains zero bytes, so the copy takes its length from libplist; the buffer
    // belongs to libplist and is freed right after.
    std::string result(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(root);
    return result;
}

// A bundle with an Info.plist in the Mac ("Contents") or iOS ("WrappedBundle") layout.
inline std::filesystem::path makeBundle(const std::filesystem::path& bundle, const PropertyList::Dictionary& info,
                                        AppRecord::Kind kind = AppRecord::Kind::mac, bool binary = false) {
    // Any kind other than mac gets the WrappedBundle layout.
    const auto folder = kind == AppRecord::Kind::mac ? bundle / "Contents" : bundle / "WrappedBundle";
    writeFile(folder / "Info.plist", binary ? binaryPlist(info) : xmlPlist(info));
    return bundle;
}

inline std::filesystem::path resourcesOf(const std::filesystem::path& bundle) {
    return bundle / "Contents" / "Resources";
}

// Text in UTF-16 with its byte-order mark.
inline std::string utf16(const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t i = 0; i < ascii.size();) {
        // Decodes the UTF-8 of the fixture texts (one to three bytes).
        const auto c = static_cast<unsigned char>(ascii[i]);
        char32_t cp = c;
        std::size_t length = 1;
        if (c >= 0xE0) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(ascii[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(ascii[i + 2]) & 0x3Fu);
            length = 3;
        } else if (c >= 0xC0) {
            // For example é, the bytes C3 A9, gives (0x03 << 6) | 0x29 = 0xE9, written as 00 E9 in
            // big-endian order.
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(ascii[i + 1]) & 0x3Fu);
            length = 2;
        }
        // One 16-bit unit holds whatever the decoding yields, at most 0xFFFF, so no surrogate
        // pairs are needed.
        const char high = static_cast<char>((cp >> 8) & 0xFF);
        const char low = static_cast<char>(cp & 0xFF);
        if (bigEndian) {
            out.push_back(high);
            out.push_back(low);
        } else {
            out.push_back(low);
            out.push_back(high);
        }
        i += length;
    }
    return out;
}

inline void setModificationTime(const std::filesystem::path& path, long long secondsSince1970) {
    // The file clock may count from another epoch than the system clock, so the time is converted
    // rather than cast.
    const auto time = std::filesystem::file_time_type::clock::from_sys(
        std::chrono::system_clock::time_point(std::chrono::seconds(secondsSince1970)));
    std::filesystem::last_write_time(path, time);
}

}  // namespace kestrane::test
