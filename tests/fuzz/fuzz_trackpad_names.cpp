// The Trackpad settings' localization tables are files from outside: any bytes, any language.
// The first line of the input is the language; the rest is a table.
#include "Kestrane/triggers/TrackpadSettingsNames.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view language =
        newline == std::string_view::npos ? std::string_view("de") : input.substr(0, newline);
    const std::string_view table = newline == std::string_view::npos ? input : input.substr(newline + 1);
    kestrane::TrackpadSettingsNames names;
    kestrane::TrackpadSettingsNames::apply(table, language, false, names);
    kestrane::TrackpadSettingsNames::apply(table, language, true, names);
    return 0;
}
