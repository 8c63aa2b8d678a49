#include "foundation/DesktopEntry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto entry = kestrane::DesktopEntry::parse(bytes)) {
        // What the entry scanner and the launcher read of an entry.
        (void)entry->localeString("Name", kestrane::DesktopEntry::localeNames({"sr-Latn-RS", "de-CH", "pt"}));
        (void)entry->translations("Name");
        (void)entry->strings("Categories");
        (void)entry->strings("OnlyShowIn");
        (void)entry->boolean("NoDisplay");
        (void)entry->string("Exec");
        (void)entry->string("Icon");
    }
    return 0;
}
