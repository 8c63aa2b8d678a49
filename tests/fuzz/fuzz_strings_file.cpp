/*
 * Parses any bytes as a strings table and, if that succeeds, looks up two name keys; the results
 * are ignored, so only crashes, hangs and sanitizer reports count.
 */
#include "KestraneCore/text/StringsFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto strings = kestrane::StringsFile::parse(bytes)) {
        // What the scanner reads of a localisation table.
        (void)kestrane::stringValue(*strings, "CFBundleDisplayName");
        (void)kestrane::stringValue(*strings, "CFBundleName");
    }
    return 0;
}
