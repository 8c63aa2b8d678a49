#pragma once

// Internals of opening a desktop entry that its tests reach for; not for other callers.

#include "workspace/DesktopLaunch.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrane::DesktopLaunch {

// The terminal emulators tried, in order, with the option that introduces the command.
struct Terminal {
    const char* program;
    std::vector<const char*> options;
};
const std::vector<Terminal>& terminals();

// A D-Bus well-known name ("org.example.App").
bool isBusName(std::string_view name);
// The object path of an app's bus name: "/" and the name with "." as "/" and "-" as "_".
std::string objectPath(std::string_view busName);

}  // namespace kestrane::DesktopLaunch
