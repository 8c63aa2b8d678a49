#include "KestraneCore/uninstall/UninstallPlanner.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A launch agent's property list as found in a Library folder: any bytes, any format.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)kestrane::UninstallPlanner::launchAgentRunsInside(bytes, "/Applications/Example.app");
    (void)kestrane::UninstallPlanner::launchAgentRunsInside(bytes, "/");
    return 0;
}
