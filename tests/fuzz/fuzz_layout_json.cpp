#include "KestraneCore/layout/LayoutJSON.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto document = kestrane::LayoutJSON::decode(bytes);
    if (document) {
        // Whatever reads must write back and read again to an equal document.
        auto again = kestrane::LayoutJSON::decode(kestrane::LayoutJSON::encode(*document));
        if (!again || !(*again == *document)) __builtin_trap();
    }
    return 0;
}
