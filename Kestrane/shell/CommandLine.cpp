#include "Kestrane/shell/CommandLine.h"

#include "Kestrane/shell/Version.h"
#include "foundation/Text.h"

#include <QCoreApplication>

#include <cstdio>
#include <string_view>

namespace kestrane {

namespace {

CommandLine refusal(const std::string& line) { return {CommandLine::Action::refuse, "kestrane: " + line + "\n"}; }

// The argument as it can be shown: its valid UTF-8 kept, every other byte as "\xNN".
std::string printable(std::string_view argument) {
    std::string out;
    std::size_t offset = 0;
    while (offset < argument.size()) {
        std::size_t length = 1;
        while (offset + length <= argument.size() && length <= 4 && !Text::isValidUtf8(argument.substr(offset, length)))
            ++length;
        if (offset + length <= argument.size() && length <= 4) {
            out.append(argument.substr(offset, length));
            offset += length;
            continue;
        }
        static constexpr char digits[] = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(argument[offset]);
        out += "\\x";
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
        ++offset;
    }
    return out;
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
    const Check found = check(arguments);
    const QString argument = QString::fromStdString(found.argument);
    switch (found.verdict) {
    case Verdict::run:
        return {};
    case Verdict::help:
        return {Action::help, usage()};
    case Verdict::version:
        return {Action::version, versionLine()};
    case Verdict::notText:
        //: Command line: an argument whose bytes are not UTF-8 text; %1 is the argument, its other bytes in hexadecimal.
        return refusal(QCoreApplication::translate("CommandLine", "argument “%1” is not UTF-8 text")
                           .arg(QString::fromStdString(printable(found.argument)))
                           .toStdString());
    case Verdict::notAnOption:
        //: Command line: a word that is no option; %1 is the word. Followed by how to see the options.
        return refusal(
            QCoreApplication::translate("CommandLine", "unexpected argument “%1”; kestrane --help lists the options")
                .arg(argument)
                .toStdString());
    case Verdict::needsValue:
        //: Command line: an option given without the value it needs; %1 is the option.
        return refusal(
            QCoreApplication::translate("CommandLine", "option “%1” needs a value").arg(argument).toStdString());
    case Verdict::unknownOption:
        //: Command line: an unknown option; %1 is the option. Followed by how to see the options.
        return refusal(
            QCoreApplication::translate("CommandLine", "unknown option “%1”; kestrane --help lists the options")
                .arg(argument)
                .toStdString());
    }
    return {};
}

int CommandLine::print() const {
    switch (action) {
    case Action::run:
        return -1;
    case Action::help:
    case Action::version:
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        return 0;
    case Action::refuse:
        std::fputs(text.c_str(), stderr);
        return 2;
    }
    return -1;
}

std::string CommandLine::usage() {
    std::string text;
    //: Command line help: the usage line.
    text += QCoreApplication::translate("CommandLine", "Usage: kestrane [--help] [--version] [-Name value …]")
                .toStdString() +
            "\n\n";
    //: Command line help: what the program does.
    text += QCoreApplication::translate(
                "CommandLine",
                "Shows the launcher, a full-screen grid of your apps, and keeps running without a window. "
                "Running it again shows or hides the launcher of the copy that runs; bind it to a key in "
                "your desktop's keyboard settings.")
                .toStdString() +
            "\n\n";
    //: Command line help: the option that prints the help.
    text += "  --help        " + QCoreApplication::translate("CommandLine", "Show this help and quit.").toStdString() +
            "\n";
    //: Command line help: the option that prints the version.
    text += "  --version     " +
            QCoreApplication::translate("CommandLine", "Show the version and build number and quit.").toStdString() +
            "\n";
    //: Command line help: launch arguments, each a setting's name and a value for one run.
    text += "  -Name value   " +
            QCoreApplication::translate("CommandLine", "Set a setting for this run only, for example:").toStdString() +
            "\n";
    //: Command line help: the launch argument that starts without showing the launcher.
    text += "                -KNStartHidden YES  " +
            QCoreApplication::translate("CommandLine", "start without showing the launcher").toStdString() + "\n";
    //: Command line help: the launch argument that echoes the log.
    text += "                -KNDebugLog YES     " +
            QCoreApplication::translate("CommandLine", "echo the log to standard error").toStdString() + "\n";
    //: Command line help: the launch argument that opens the launcher in a window.
    text += "                -opensAsWindow YES  " +
            QCoreApplication::translate("CommandLine", "open the launcher in a window").toStdString() + "\n\n";
    //: Command line help: Qt's own options work too.
    text += QCoreApplication::translate("CommandLine",
                                        "Qt's own options (-platform, -display, -style, …) are accepted too.")
                .toStdString() +
            "\n";
    return text;
}

std::string CommandLine::versionLine() {
    //: Check for updates: title with the version and build.
    return QCoreApplication::translate("AppCoordinator", "Kestrane %1 (%2)")
               .arg(QStringLiteral(KESTRANE_VERSION), QStringLiteral(KESTRANE_BUILD))
               .toStdString() +
           "\n";
}

}  // namespace kestrane
