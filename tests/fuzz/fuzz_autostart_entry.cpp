#include "KestraneCore/uninstall/UninstallPlanner.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// An autostart desktop entry as found in ~/.config/autostart: any bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)kestrane::UninstallPlanner::autostartEntryRunsInside(bytes, "/home/u/Applications/Example.app");
    (void)kestrane::UninstallPlanner::autostartEntryRunsInside(bytes, "/");
    return 0;
}
