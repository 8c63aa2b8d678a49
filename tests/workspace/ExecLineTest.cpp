/*
 * Checks the two steps that turn a command line into an argument list: split cuts the text by its
 * quoting rules, and expand replaces the percent codes in a list that is already cut. Both return
 * either a list or an error text, so a table of good input is followed by a table of failures with
 * their exact wording. The steps are tested apart: the lists given to expand are written by hand
 * and do not come from split.
 */
#include "workspace/ExecLine.h"

#include <gtest/gtest.h>

using namespace kestrane;
using List = std::vector<std::string>;

TEST(ExecLine, SplitsByTheQuotingRules) {
    // Quotes do not end an argument, so a"b c"d stays one argument, ab cd. An empty pair of quotes
    // yields an empty argument, while blanks outside quotes yield none.
    const std::vector<std::pair<std::string, List>> cases{
        {"gedit %U", {"gedit", "%U"}},
        {"  spaced\tout  ", {"spaced", "out"}},
        {R"(sh -c "echo \"hi\" \$HOME \`x\` \\ done")", {"sh", "-c", R"(echo "hi" $HOME `x` \ done)"}},
        {R"("with space" next)", {"with space", "next"}},
        {R"(a"b c"d)", {"ab cd"}},
        {R"("")", {""}},
        {R"("\n stays")", {R"(\n stays)"}},  // only four characters are escaped inside quotes
        {R"(bash -c 'echo $1; exit' arg)", {"bash", "-c", "echo $1; exit", "arg"}},
        {R"(one\ argument)", {"one argument"}},
        {"env A=1 >out |x &", {"env", "A=1", ">out", "|x", "&"}},  // no shell: these mean nothing
    };
    for (const auto& [exec, expected] : cases) {
        const auto split = ExecLine::split(exec);
        // Must stop here on failure, because the next line dereferences the result.
        ASSERT_TRUE(split) << exec << ": " << split.error();
        EXPECT_EQ(*split, expected) << exec;
    }
    const std::vector<std::pair<std::string, std::string>> failures{
        {R"(app "open)", "a double quote that is not closed"},
        {R"(app 'open)", "a single quote that is not closed"},
        {R"(app \)", "a backslash at the end"},
        {"app\nrm", "a line break outside quotes"},
        {"   ", "no program"},
        {"", "no program"},
    };
    for (const auto& [exec, reason] : failures) {
        const auto split = ExecLine::split(exec);
        ASSERT_FALSE(split) << exec;
        EXPECT_EQ(split.error(), reason) << exec;
    }
}

TEST(ExecLine, ExpandsFieldCodesInsideTheirArguments) {
    // The name holds quotes, a $( ) and spaces, so a result that was split or unquoted again after
    // the insertion would not match.
    const ExecLine::Fields fields{"org.example.Icon", "Name \"with\" $(quotes) and spaces",
                                  "/home/u/.local/share/applications/my app.desktop"};
    // An argument that is just a file code disappears, but one that contains a file code keeps the
    // rest: --file=%f becomes --file=. An argument that was empty from the start survives. A
    // doubled percent is used up in one pass, so %%U ends as the text %U and is not expanded
    // again.
    const std::vector<std::pair<List, List>> cases{
        {{"app", "%U"}, {"app"}},
        {{"app", "%f", "%F", "%u", "%d", "%D", "%n", "%N", "%v", "%m"}, {"app"}},
        {{"app", "--file=%f"}, {"app", "--file="}},
        {{"app", "%c"}, {"app", "Name \"with\" $(quotes) and spaces"}},
        {{"app", "--title=%c!"}, {"app", "--title=Name \"with\" $(quotes) and spaces!"}},
        {{"app", "%k"}, {"app", "/home/u/.local/share/applications/my app.desktop"}},
        {{"app", "%i", "x"}, {"app", "--icon", "org.example.Icon", "x"}},
        {{"app", "100%%"}, {"app", "100%"}},
        {{"app", "%%U"}, {"app", "%U"}},
        {{"app", ""}, {"app", ""}},
    };
    for (const auto& [arguments, expected] : cases) {
        const auto expanded = ExecLine::expand(arguments, fields);
        ASSERT_TRUE(expanded) << arguments.back() << ": " << expanded.error();
        EXPECT_EQ(*expanded, expected) << arguments.back();
    }
    EXPECT_EQ(*ExecLine::expand({"app", "%i"}, {}), List{"app"});  // no icon: no arguments

    // The list holding just %U is not empty on entry but is after expansion, so the program has to
    // be looked for in the result. %i stands for two arguments, which is why it cannot sit inside
    // another one.
    const std::vector<std::pair<List, std::string>> failures{
        {{"app", "%z"}, "an unknown field code %z"},
        {{"app", "50%"}, "a lone % at the end of an argument"},
        {{"app", "--%i"}, "%i inside an argument"},
        {{"%U"}, "no program"},
    };
    for (const auto& [arguments, reason] : failures) {
        const auto expanded = ExecLine::expand(arguments, fields);
        ASSERT_FALSE(expanded) << arguments.back();
        EXPECT_EQ(expanded.error(), reason);
    }
}
