// Changes Kestrane's shared settings as its standard input asks, one command a line, so that a
// test can watch the log on standard error and run several processes over one domain. Its
// arguments are only launch arguments ("-KNDebugLog YES").
//   columns <n>            set the number of columns
//   rows <n>               set the number of rows
//   repeat <columns|rows> <count>   set it count times, to 4, 5, 6, 7, 4, ...
#include "Kestrane/common/Preferences.h"

#include <iostream>
#include <string>

using namespace kestrane;

int main() {
    Preferences& preferences = Preferences::shared();
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto space = line.find(' ');
        const std::string command = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (command == "columns") {
            preferences.setColumns(std::stoll(rest));
        } else if (command == "rows") {
            preferences.setRows(std::stoll(rest));
        } else if (command == "repeat") {
            const auto second = rest.find(' ');
            const std::string setting = rest.substr(0, second);
            const int count = std::stoi(rest.substr(second + 1));
            for (int i = 0; i < count; ++i) {
                if (setting == "columns") {
                    preferences.setColumns(4 + i % 4);
                } else {
                    preferences.setRows(4 + i % 4);
                }
            }
        } else {
            return 3;
        }
    }
    return 0;
}
