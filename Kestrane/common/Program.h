#pragma once

#include <filesystem>

// The `kestrane` users run: the starter where an install or the build puts it beside this
// program, when it is there, else this program itself; links resolved. What the autostart entry
// and the desktop's keybindings run, so that a second start takes the starter's fast way to the
// running copy.
namespace kestrane::Program {

std::filesystem::path command();
// The same for a program at `program`; none beside it gives `program`.
std::filesystem::path command(const std::filesystem::path& program);

}  // namespace kestrane::Program
