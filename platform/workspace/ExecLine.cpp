/*
 * Turns the "Exec" text of a desktop entry into an argument list in two steps: split undoes the
 * quoting, then expand replaces the field codes in the separate arguments. Because substitution
 * works on arguments that are already split, a name or location with spaces or quotes stays within
 * one argument. Either step returns a description of the problem in place of a list, and a
 * successful list is not empty.
 */
#include "workspace/ExecLine.h"

namespace kestrane::ExecLine {

Expected<std::vector<std::string>, std::string> split(std::string_view exec) {
    std::vector<std::string> arguments;
    std::string current;
    // Set by any character that isn't a blank, including an opening quote, so "" gives an empty
    // argument while a run of blanks gives none.
    bool inArgument = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (c == ' ' || c == '\t') {
            if (inArgument) arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
            continue;
        }
        // Reached only outside quotes; the quoted branches consume their own text, so a line break
        // there is kept as part of the argument.
        if (c == '\n' || c == '\r') return Unexpected{std::string("a line break outside quotes")};
        inArgument = true;
        if (c == '"') {
            for (++i;; ++i) {
                if (i == exec.size()) return Unexpected{std::string("a double quote that is not closed")};
                const char q = exec[i];
                if (q == '"') break;
                if (q == '\\' && i + 1 < exec.size()) {
                    const char next = exec[i + 1];
                    // Only these four characters lose their backslash inside double quotes; before
                    // others it stays. Quoted parts also join what touches them: a"b c"d is the
                    // one argument ab cd.
                    if (next == '"' || next == '`' || next == '$' || next == '\\') {
                        current += next;
                        ++i;
                        continue;
                    }
                }
                current += q;
            }
        } else if (c == '\'') {
            const auto close = exec.find('\'', i + 1);
            if (close == std::string_view::npos) return Unexpected{std::string("a single quote that is not closed")};
            current.append(exec.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '\\') {
            if (i + 1 == exec.size()) return Unexpected{std::string("a backslash at the end")};
            current += exec[++i];
        } else {
            current += c;
        }
    }
    if (inArgument) arguments.push_back(std::move(current));
    if (arguments.empty()) return Unexpected{std::string("no program")};
    return arguments;
}

Expected<std::vector<std::string>, std::string> expand(const std::vector<std::string>& arguments,
                                                       const Fields& fields) {
    std::vector<std::string> result;
    for (const auto& argument : arguments) {
        // The icon code must be a whole argument because it becomes two, "--icon" and the icon's
        // name, or none when there is no icon.
        if (argument == "%i") {
            if (!fields.icon.empty()) {
                result.emplace_back("--icon");
                result.push_back(fields.icon);
            }
            continue;
        }
        std::string expanded;
        // Stays true only if the argument consists of codes that expand to nothing, and such an
        // argument is dropped. So "%U" disappears, "--open=%f" becomes "--open=", and an argument
        // that was empty from the start is kept.
        bool onlyEmptyCodes = !argument.empty();
        for (std::size_t i = 0; i < argument.size(); ++i) {
            if (argument[i] != '%') {
                expanded += argument[i];
                onlyEmptyCodes = false;
                continue;
            }
            if (i + 1 == argument.size()) return Unexpected{std::string("a lone % at the end of an argument")};
            const char code = argument[++i];
            switch (code) {
            case '%':
                // Output is not scanned again, so "%%f" gives the text "%f", and a percent sign in
                // the name or location is left alone.
                expanded += '%';
                onlyEmptyCodes = false;
                break;
            case 'c':
                expanded += fields.name;
                // Cleared even when the name is empty, so the argument keeps its place in the
                // list.
                onlyEmptyCodes = false;
                break;
            case 'k':
                expanded += fields.location;
                onlyEmptyCodes = false;
                break;
            // File and URL codes, along with the others in this group, are accepted but add
            // nothing, since no documents are passed in.
            case 'f':
            case 'F':
            case 'u':
            case 'U':
            case 'd':
            case 'D':
            case 'n':
            case 'N':
            case 'v':
            case 'm':
                break;
            case 'i':
                return Unexpected{std::string("%i inside an argument")};
            default:
                return Unexpected{"an unknown field code %" + std::string(1, code)};
            }
        }
        if (!onlyEmptyCodes) result.push_back(std::move(expanded));
    }
    // Possible even after a successful split, for instance when the whole command was "%U".
    if (result.empty()) return Unexpected{std::string("no program")};
    return result;
}

}  // namespace kestrane::ExecLine
