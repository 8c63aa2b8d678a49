/*
 * Checks the parser that turns the bytes of a .strings file into a dictionary. It has to accept
 * the old text format as well as binary and XML property lists, and several text encodings.
 * Malformed input yields no dictionary at all, while input without entries yields an empty one.
 */
#include "KestraneCore/text/StringsFile.h"

#include "Bundles.h"
#include "foundation/PropertyList.h"

#include <gtest/gtest.h>

using namespace kestrane;
using test::utf16;

namespace {

// A refused file and a missing key both give nullopt. The text is copied because the dictionary
// may be a temporary that ends with the caller's expression.
std::optional<std::string> nameIn(const std::optional<PropertyList::Dictionary>& strings, const std::string& key) {
    if (!strings) return std::nullopt;
    const std::string* text = stringValue(*strings, key);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

TEST(StringsFile, ReadsTheOldTextFormatWithCommentsAndEscapes) {
    // Doubled backslashes reach the parser as single ones. The pair D83D DE00 must join into one
    // character of four UTF-8 bytes, and octal 101 is 65, the letter A.
    const std::string text =
        "/* Localized versions of Info.plist keys */\n"
        "// a line comment \"not = a; key\"\n"
        "CFBundleName = \"R\\u00e9glages\";\n"
        "\"CFBundleDisplayName\"=\"Tab\\t\\\"quoted\\\"\\nline \\UD83D\\UDE00 \\101\";\n"
        "'single' = 'quote';\n"
        "\"KeyOnly\";\n"
        "unquoted.key-1 = value/2;";
    const auto strings = StringsFile::parse(text);
    ASSERT_TRUE(strings);
    EXPECT_EQ(nameIn(strings, "CFBundleName"), "R\xC3\xA9glages");
    EXPECT_EQ(nameIn(strings, "CFBundleDisplayName"), "Tab\t\"quoted\"\nline \xF0\x9F\x98\x80 A");
    EXPECT_EQ(nameIn(strings, "single"), "quote");
    // A key without a value stands for itself.
    EXPECT_EQ(nameIn(strings, "KeyOnly"), "KeyOnly");
    EXPECT_EQ(nameIn(strings, "unquoted.key-1"), "value/2");
    // Five entries means that the quoted text and semicolon inside the line comment produced none.
    EXPECT_EQ(strings->size(), 5u);
}

TEST(StringsFile, ReadsEveryEncodingAndForm) {
    const std::string plain = "\"CFBundleName\" = \"\xE8\xA8\xAD\xE5\xAE\x9A\";";  // 設定
    const std::string name = "\xE8\xA8\xAD\xE5\xAE\x9A";
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF-8", plain},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + plain},
        {"UTF-16 little-endian", utf16(plain, false)},
        {"UTF-16 big-endian", utf16(plain, true)},
        {"braced", "{ " + plain + " }"},
        {"binary plist", test::binaryPlist({{"CFBundleName", name}})},
        {"XML plist", test::xmlPlist({{"CFBundleName", name}})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nameIn(StringsFile::parse(c.bytes), "CFBundleName"), name) << c.what;
    }
    // Dereferencing the result presumes that parsing succeeded, as it must for empty text.
    EXPECT_EQ(StringsFile::parse("")->size(), 0u);
    EXPECT_EQ(StringsFile::parse("  /* only a comment */ ")->size(), 0u);
}

TEST(StringsFile, RefusesMalformedFiles) {
    const char* const malformed[] = {
        "\"a\" = \"b\"",  // no semicolon
        "\"a\" = \"b;",   // unterminated string
        "/* open comment \"a\" = \"b\";",
        "\"a\" = ;",
        "= \"b\";",
        "{ \"a\" = \"b\";",  // unclosed brace
        "\"a\" = \"b\"; }",
        "\"a\" = \"b\" extra;",
        "\"a\" = \"\xFF\";",  // not UTF-8
    };
    for (const char* text : malformed) EXPECT_FALSE(StringsFile::parse(text)) << text;
    // After the two-byte order mark a single byte is left, which is half a UTF-16 unit.
    EXPECT_FALSE(StringsFile::parse(std::string("\xFF\xFE\x41", 3))) << "odd UTF-16";
    // The explicit length keeps the embedded zero bytes. The units are D800, a high surrogate, and
    // 0041, which can't complete it.
    EXPECT_FALSE(StringsFile::parse(std::string("\xFF\xFE\x00\xD8\x41\x00", 6))) << "unpaired surrogate";
    // Twelve bytes cover the 8-byte header but can't hold the 32-byte trailer that locates the
    // root object.
    EXPECT_FALSE(StringsFile::parse(test::binaryPlist({}).substr(0, 12))) << "truncated binary plist";
    EXPECT_FALSE(StringsFile::parse("<plist><array/></plist>")) << "not a dictionary";
}
