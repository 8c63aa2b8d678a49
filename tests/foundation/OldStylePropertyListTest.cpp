/*
 * Parses the text form of property lists from tables of input and expected value. The first test
 * covers strings, arrays, dictionaries, data and comments; the second covers input that is broken,
 * holds more than one value or nests too deeply.
 */
#include "foundation/OldStylePropertyList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrane;

TEST(OldStylePropertyList, ReadsEveryForm) {
    using Array = PropertyList::Array;
    using Dictionary = PropertyList::Dictionary;
    // Unquoted words stay strings, even digits. Within quotes, \U takes hexadecimal digits and a
    // bare \101 is octal: 65, an "A". The pair D83D DE00 joins to 0x10000 + 0x3D * 0x400 + 0x200 =
    // 0x1F600, four bytes in UTF-8. An array may end in a comma.
    const struct {
        std::string text;
        PropertyList expected;
    } cases[] = {
        {"YES", PropertyList("YES")},
        {"1234", PropertyList("1234")},  // numbers have no form of their own here
        {" /usr/share/applications ", PropertyList("/usr/share/applications")},
        {"\"two words\"", PropertyList("two words")},
        {"'single'", PropertyList("single")},
        {R"("tab\tquote\"slash\\")", PropertyList("tab\tquote\"slash\\")},
        {R"("\U00e9\101\U12")", PropertyList("\xC3\xA9"
                                             "A"
                                             "\x12")},
        {R"("\UD83D\UDE00")", PropertyList("\xF0\x9F\x98\x80")},  // a surrogate pair joined
        {R"("\UD83Dx")", PropertyList("\xEF\xBF\xBDx")},          // a lone half replaced
        {"\"\"", PropertyList("")},
        {"()", PropertyList(Array{})},
        {"(topLeft, \"bottom Right\",)", PropertyList(Array{"topLeft", "bottom Right"})},
        {"{ a = 1; b = (x, {c = d;}); }",
         PropertyList(Dictionary{{"a", "1"}, {"b", Array{"x", Dictionary{{"c", "d"}}}}})},
        {"<0fBd 7a>", PropertyList(PropertyList::Data{0x0F, 0xBD, 0x7A})},
        {"/* note */ (a) // end", PropertyList(Array{"a"})},
    };
    for (const auto& c : cases) {
        const auto parsed = OldStylePropertyList::parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST(OldStylePropertyList, RefusesWhatIsNotOneValue) {
    // Two levels past the limit, with every bracket closed, so that depth is the only reason to
    // refuse it.
    std::string deep(PropertyList::maximumDepth + 2, '(');
    deep += std::string(PropertyList::maximumDepth + 2, ')');
    // Each pair in a dictionary needs its semicolon, the last one too, and data needs an even
    // number of digits.
    for (const std::string& text :
         std::vector<std::string>{"", "   ", "two words", "~/folder", "\"open", "(a, b", "(a b)", "{a = b}", "{a b;}",
                                  "<0f1>", "<zz>", "a /* open", "(a))", deep}) {
        EXPECT_FALSE(OldStylePropertyList::parse(text)) << text;
    }
    // Exactly at the limit is still accepted.
    std::string fine(PropertyList::maximumDepth, '(');
    fine += std::string(PropertyList::maximumDepth, ')');
    EXPECT_TRUE(OldStylePropertyList::parse(fine));
}
