#include "foundation/OldStylePropertyList.h"
#include "foundation/UserDefaults.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The old text form of property lists: launch arguments ("-Key value") and localisation tables.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto value = kestrane::OldStylePropertyList::parse(text)) (void)value->xml();
    (void)kestrane::OldStylePropertyList::parseStringsTable(text);
    // As a launch argument's value, which also tries the XML form.
    (void)kestrane::UserDefaults::argumentValue(text);
    (void)kestrane::UserDefaults::argumentDomain({"-Key", std::string(text)});
    return 0;
}
