#include "Bundles.h"
#include "foundation/PropertyList.h"
#include "KestraneCore/StringsFile.h"

#include <gtest/gtest.h>

using namespace kestrane;
using test::utf16;

namespace {

std::optional<std::string> nameIn(const std::optional<PropertyList::Dictionary>& strings, const std::string& key) {
    if (!strings) return std::nullopt;
    const std::string* text = stringValue(*strings, key);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

TEST(StringsFile, ReadsTheOldTextFormatWithCommentsAndEscapes) {
    const std::string text = "/* Localized versions of Info.plist keys */\n"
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
    EXPECT_EQ(nameIn(strings, "KeyOnly"), "KeyOnly");
    EXPECT_EQ(nameIn(strings, "unquoted.key-1"), "value/2");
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
    EXPECT_EQ(StringsFile::parse("")->size(), 0u);
    EXPECT_EQ(StringsFile::parse("  /* only a comment */ ")->size(), 0u);
}

TEST(StringsFile, RefusesMalformedFiles) {
    const char* const malformed[] = {
        "\"a\" = \"b\"",            // no semicolon
        "\"a\" = \"b;",             // unterminated string
        "/* open comment \"a\" = \"b\";",
        "\"a\" = ;",
        "= \"b\";",
        "{ \"a\" = \"b\";",         // unclosed brace
        "\"a\" = \"b\"; }",
        "\"a\" = \"b\" extra;",
        "\"a\" = \"\xFF\";",        // not UTF-8
    };
    for (const char* text : malformed) EXPECT_FALSE(StringsFile::parse(text)) << text;
    EXPECT_FALSE(StringsFile::parse(std::string("\xFF\xFE\x41", 3))) << "odd UTF-16";
    EXPECT_FALSE(StringsFile::parse(std::string("\xFF\xFE\x00\xD8\x41\x00", 6))) << "unpaired surrogate";
    EXPECT_FALSE(StringsFile::parse(test::binaryPlist({}).substr(0, 12))) << "truncated binary plist";
    EXPECT_FALSE(StringsFile::parse("<plist><array/></plist>")) << "not a dictionary";
}

TEST(PropertyList, ReadsBothFormatsAndWritesXMLBack) {
    PropertyList::Dictionary values{
        {"text", "héllo"},
        {"flag", true},
        {"number", std::int64_t{-3}},
        {"real", 2.5},
        {"date", PropertyList::Date(std::chrono::seconds(1700000000))},
        {"data", PropertyList::Data{0, 1, 2, 255}},
        {"list", PropertyList::Array{PropertyList("a"), PropertyList(std::int64_t{1})}},
        {"nested", PropertyList::Dictionary{{"inner", "x"}}},
    };
    for (const bool binary : {false, true}) {
        const auto bytes = binary ? test::binaryPlist(values) : test::xmlPlist(values);
        const auto parsed = PropertyList::parse(bytes);
        ASSERT_TRUE(parsed) << binary;
        EXPECT_EQ(parsed->value, PropertyList(values).value) << binary;
    }
    EXPECT_FALSE(PropertyList::parse(""));
    EXPECT_FALSE(PropertyList::parse("not a plist"));
    EXPECT_FALSE(PropertyList::parse("<plist><dict><key>a</key>"));
}

TEST(PropertyList, RefusesNestingDeeperThanItsLimit) {
    auto nested = [](int depth) {
        std::string xml = "<plist>";
        for (int i = 0; i < depth; ++i) xml += "<array>";
        for (int i = 0; i < depth; ++i) xml += "</array>";
        return xml + "</plist>";
    };
    EXPECT_TRUE(PropertyList::parse(nested(PropertyList::maximumDepth)));
    EXPECT_FALSE(PropertyList::parse(nested(PropertyList::maximumDepth + 2)));
    // Far deeper nesting, which would exhaust the stack of the parser, is refused up front,
    // also after stray closing tags.
    EXPECT_FALSE(PropertyList::parse(nested(200000)));
    std::string stray;
    for (int i = 0; i < 1000; ++i) stray += "</x>";
    EXPECT_FALSE(PropertyList::parse(stray + nested(100000)));

    // In the binary form: a chain of one-element arrays, and a small file whose shared
    // objects would expand into an enormous tree.
    auto binary = [](std::uint32_t objects, int membersEach) {
        std::string bytes = "bplist00";
        std::vector<std::uint32_t> offsets;
        for (std::uint32_t i = 0; i < objects; ++i) {
            offsets.push_back(static_cast<std::uint32_t>(bytes.size()));
            if (i + 1 == objects) {
                bytes.push_back('\xA0');
                break;
            }
            bytes.push_back(static_cast<char>(0xA0 | membersEach));
            for (int m = 0; m < membersEach; ++m) {
                for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((i + 1) >> shift));
            }
        }
        const auto table = static_cast<std::uint64_t>(bytes.size());
        for (const auto offset : offsets) {
            for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(offset >> shift));
        }
        std::string trailer(32, '\0');
        trailer[6] = 4;
        trailer[7] = 4;
        for (int k = 0; k < 8; ++k) {
            trailer[static_cast<std::size_t>(8 + k)] = static_cast<char>(std::uint64_t{objects} >> (56 - 8 * k));
            trailer[static_cast<std::size_t>(24 + k)] = static_cast<char>(table >> (56 - 8 * k));
        }
        return bytes + trailer;
    };
    EXPECT_TRUE(PropertyList::parse(binary(10, 1)));
    EXPECT_FALSE(PropertyList::parse(binary(200000, 1)));
    EXPECT_TRUE(PropertyList::parse(binary(12, 2)));    // 4095 nodes
    EXPECT_FALSE(PropertyList::parse(binary(40, 2)));   // 2^40 nodes
}
