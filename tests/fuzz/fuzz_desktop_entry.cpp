#include "foundation/DesktopEntry.h"
#include "workspace/ExecLine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto entry = kestrane::DesktopEntry::parse(std::string(bytes))) {
        // What the entry scanner and the launcher read of an entry.
        (void)entry->localeString("Name", kestrane::DesktopEntry::localeNames({"sr-Latn-RS", "de-CH", "pt"}));
        (void)entry->translatedValues("Name");
        (void)entry->strings("Categories");
        (void)entry->strings("OnlyShowIn");
        (void)entry->boolean("NoDisplay");
        (void)entry->string("Icon");
        if (const auto exec = entry->string("Exec")) {
            if (const auto arguments = kestrane::ExecLine::split(*exec)) {
                (void)kestrane::ExecLine::expand(*arguments, {"icon", "Name %c", "/a b/%k.desktop"});
            }
        }
    }
    // An icon theme's index is read by the same parser.
    (void)kestrane::DesktopEntry::parse(std::string(bytes), "Icon Theme");
    return 0;
}
