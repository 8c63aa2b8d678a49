#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane::Process {

// Runs a program (looked up on PATH) with these arguments, no shell and no input, and returns
// what it printed on standard output. Nothing when it cannot start, exits other than with 0,
// prints more than `maxBytes` or is still running after `timeout` (then it is killed).
// Safe on any thread.
std::optional<std::string> output(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout,
                                  std::size_t maxBytes);

// The regular file that may be run as `program`: an absolute path as it stands, a plain name
// in the first absolute folder of `searchPath` (":"-separated, as $PATH) that holds one. A
// relative path, or a relative folder, never counts: it would depend on where the launcher was
// started.
std::optional<std::string> findProgram(const std::string& program, std::string_view searchPath);

}  // namespace kestrane::Process
