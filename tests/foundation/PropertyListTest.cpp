/*
 * Parses property lists in XML and binary form and compares them with the values they were made
 * from. The rest of the work is in hostile shapes: nesting beyond the limit, and small binary
 * files that expand hugely. Those are built by hand in the second test, as the sizes needed are
 * extreme.
 */
#include "foundation/PropertyList.h"

#include "catalog/Bundles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace kestrane;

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
    // The same values go through both forms, so a type that survives only one of them shows up
    // here.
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
    // Gives an otherwise well-formed list, so that only its depth decides the result.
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
            // The high half of the marker byte says array and the low half holds the count, which
            // therefore has to stay below 15.
            bytes.push_back(static_cast<char>(0xA0 | membersEach));
            for (int m = 0; m < membersEach; ++m) {
                // References are four bytes, highest byte first.
                for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((i + 1) >> shift));
            }
        }
        const auto table = static_cast<std::uint64_t>(bytes.size());
        for (const auto offset : offsets) {
            for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(offset >> shift));
        }
        std::string trailer(32, '\0');
        // Offsets and references are both declared four bytes wide, matching what was written
        // above. The index of the top object stays zero, which is the first array.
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
    // Twelve levels that double each time give 2^12 - 1 = 4095.
    EXPECT_TRUE(PropertyList::parse(binary(12, 2)));   // 4095 nodes
    // The file itself is just 552 bytes, so its size gives no warning.
    EXPECT_FALSE(PropertyList::parse(binary(40, 2)));  // 2^40 nodes
}
