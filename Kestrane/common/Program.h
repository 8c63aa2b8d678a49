#pragma once

#include <filesystem>

// The `kestrane` users run: the starter beside this program when there is one (in a build and
// in an installed copy the full program lives apart from it), else this program itself, its
// links resolved. What the autostart entry and the desktop's keybindings run, so that a second
// start takes the starter's fast way to the running copy.
namespace kestrane::Program {

std::filesystem::path command();
// The same for a program at `program`; none beside it gives `program`.
std::filesystem::path command(const std::filesystem::path& program);

}  // namespace kestrane::Program
