/*
 * Checks three text helpers: filling numbered placeholders, printing numbers with a fixed count of
 * decimals, and shortening a path below the home folder to one with a tilde. The first and last
 * run a table through a loop and print the failing input, since the line of the check alone would
 * not tell which row it was. The middle one changes the process's locale and puts it back.
 */
#include "Kestrane/common/TextFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

// Inserted values are not scanned again: with "a %2 b" as the first value, its %2 stays as text.
TEST(TextFormatTest, SubstitutesEveryPlaceholderInOnePass) {
    struct Case {
        QString text;
        QStringList values;
        QString expected;
    };
    const Case cases[] = {
        {"Open %1 Settings", {"Touchégg"}, "Open Touchégg Settings"},
        {"%1 and %2", {"a %2 b", "c"}, "a %2 b and c"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"%3 stays", {"x"}, "%3 stays"},
        {"100% sure, %", {"x"}, "100% sure, %"},
        {"%10 items", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten items"},
        {"%1%1", {"ab"}, "abab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::substitute(c.text, c.values), c.expected) << c.text.toStdString();
    }
}

TEST(TextFormatTest, DecimalsUseAPointWhateverTheLocale) {
    // A locale with a decimal comma, where the machine has one; the C locale otherwise.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(TextFormat::decimal(0.25, 2), "0.25");
    // 0.125 lies exactly between 0.12 and 0.13 and goes to the even digit; -2.5 below becomes -2
    // the same way.
    EXPECT_EQ(TextFormat::decimal(0.125, 2), "0.12");
    EXPECT_EQ(TextFormat::decimal(1.0, 1), "1.0");
    EXPECT_EQ(TextFormat::decimal(-2.5, 0), "-2");
    EXPECT_EQ(TextFormat::decimal(std::numeric_limits<double>::quiet_NaN(), 2), "nan");
    EXPECT_EQ(TextFormat::decimal(-std::numeric_limits<double>::infinity(), 2), "-inf");
    EXPECT_EQ(TextFormat::decimal(1e20, 2), "100000000000000000000.00");
    // The locale belongs to the whole process, so later tests would inherit it.
    std::setlocale(LC_NUMERIC, "C");
}

// /home/al is a textual prefix of /home/alice, so a match has to end at a slash or at the end of
// the path.
TEST(TextFormatTest, HomeIsAbbreviatedByWholeComponents) {
    struct Case {
        const char* path;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/al/x", "/home/al", "~/x"},
        {"/home/al/x", "/home/al/", "~/x"},
        {"/home/al", "/home/al", "~"},
        {"/home/alice/x", "/home/al", "/home/alice/x"},
        {"/etc/x", "/", "/etc/x"},
        {"/etc/x", "", "/etc/x"},
        {"/home/al/x", "relative", "/home/al/x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::abbreviatingHome(c.path, c.home), QString::fromUtf8(c.expected))
            << c.path << " " << c.home;
    }
}
