/*
 * Tries handing this start over and exits with that status; otherwise becomes the full program.
 */
#include "Kestrane/shell/Starter.h"

#include <algorithm>

int main(int argc, char** argv) {
    // With argc 0 the range is empty.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    if (const auto status = kestrane::Starter::handOver(arguments, kestrane::Starter::Options::standard()))
        return *status;
    return kestrane::Starter::runProgram(argv);
}
