#pragma once

#include "foundation/Expected.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

// The command line of a desktop entry ("Exec"), taken apart as the desktop does it: first
// split into arguments by its quoting rules, then the field codes of each argument expanded,
// so that what a code stands for (a name, a path) stays inside its argument whatever it holds.
// Nothing here is ever handed to a shell.
namespace ExecLine {

// What the field codes stand for. Files and URLs are never passed: %f %F %u %U expand to
// nothing.
struct Fields {
    std::string icon;      // %i: "--icon" and this, when not empty
    std::string name;      // %c: the entry's name in the user's language
    std::string location;  // %k: the entry's file
};

// Splits a decoded "Exec" value into arguments: separated by spaces (or tabs) outside quotes;
// inside double quotes a backslash escapes `"`, `` ` ``, `$` and `\`. Outside quotes, as the
// desktop's own launcher also takes them, a backslash escapes the next character and single
// quotes keep what they enclose. The failure names what is wrong.
Expected<std::vector<std::string>, std::string> split(std::string_view exec);

// Expands the field codes of each argument: %% %c %k within an argument, %i on its own; codes
// of files and URLs and the deprecated ones (%d %D %n %N %v %m) become nothing, and an
// argument that held nothing but such codes is left out. An unknown code, a lone "%" and %i
// inside a longer argument are failures.
Expected<std::vector<std::string>, std::string> expand(const std::vector<std::string>& arguments, const Fields& fields);

}  // namespace ExecLine

}  // namespace kestrane
