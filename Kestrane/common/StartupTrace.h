#pragma once

#include <string_view>

namespace kestrane {

// Where the start-up's time goes, in the debug log: "launch: trace <stage> at <ms> ms (this
// thread ran <ms> ms, all threads <ms> ms, <n> page faults)", counted from the program's start
// (the kernel's start time of the process, to 10 ms; the stages among themselves to the
// microsecond), with the processor time of the thread that reached the stage (the main thread),
// of the whole process, and the process's page faults so far. Stages after `finish` are not noted.
namespace StartupTrace {

void mark(std::string_view stage);
// Notes the last stage once; later marks (a second presentation) are left out.
void finish(std::string_view stage);

}  // namespace StartupTrace

}  // namespace kestrane
