/*
 * Parses any bytes as a property list, reads the app fields when the root is a dictionary, and
 * checks that the list's XML form parses again.
 */
#include "KestraneCore/catalog/AppScanner_p.h"
#include "foundation/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto list = kestrane::PropertyList::parse(bytes);
    if (!list) return 0;
    if (const auto* info = list->dictionary()) {
        // What the scanner reads of an Info.plist.
        for (const char* key :
             {"CFBundleIdentifier", "CFBundleDisplayName", "CFBundleName", "LSApplicationCategoryType"}) {
            (void)kestrane::stringValue(*info, key);
        }
        // A missing key is passed on as a null pointer, so the absent flag is tried as well as the
        // present one.
        const auto flag = info->find("LSBackgroundOnly");
        (void)kestrane::AppScannerDetail::isTruthy(flag == info->end() ? nullptr : &flag->second);
    }
    // Whatever was read can be written out again and read back.
    const std::string xml = list->xml();
    // An empty string is let through. Otherwise the XML only has to parse; equality with the first
    // list is not compared.
    if (!xml.empty() && !kestrane::PropertyList::parse(xml)) __builtin_trap();
    return 0;
}
