#include "KestraneCore/wallpaper/Wallpaper.h"
#include "workspace/DesktopPicture_p.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The desktop-picture settings read from outside: the wallpaper store's index and the four
// desktops' configuration files. The first byte picks the reader.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
        (void)kestrane::Wallpaper::choice(text);
        break;
    case 1:
        (void)kestrane::DesktopPicture::kdePicture(text);
        break;
    case 2:
        (void)kestrane::DesktopPicture::xfcePicture(text);
        break;
    case 3:
        (void)kestrane::DesktopPicture::fehPicture(text);
        break;
    default:
        if (const auto value = kestrane::DesktopPicture::gsettingsString(text))
            (void)kestrane::DesktopPicture::gnomePicture(value, value, "zoom", (data[0] & 0x80) != 0);
        break;
    }
    return 0;
}
