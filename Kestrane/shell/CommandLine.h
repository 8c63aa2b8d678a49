#pragma once

#include <string>
#include <vector>

namespace kestrane {

// What the command line asks of the program before anything else starts: run, or print the
// help or the version and exit, or refuse an option nobody knows (a typing slip must not open a
// full-screen window). Launch arguments ("-Name value", read as user defaults) and Qt's own
// options pass.
struct CommandLine {
    enum class Action { run, help, version, refuse };

    Action action = Action::run;
    // What to print: the help or the version line on standard output, the refusal on standard
    // error; one line ends with a line break.
    std::string text;

    // The decision alone, without its words, so that the starter of `kestrane` can make it
    // before Qt (and its translations) is loaded: what to do, and the argument that decided it.
    enum class Verdict { run, help, version, notText, notAnOption, needsValue, unknownOption };
    struct Check {
        Verdict verdict = Verdict::run;
        std::string argument;
    };
    // `arguments` without the program's name.
    static Check check(const std::vector<std::string>& arguments);

    // `arguments` without the program's name.
    static CommandLine parse(const std::vector<std::string>& arguments);
    // Prints what `text` holds and gives the exit status, or nothing to print and -1 for a run.
    int print() const;

    static std::string usage();
    static std::string versionLine();
};

}  // namespace kestrane
