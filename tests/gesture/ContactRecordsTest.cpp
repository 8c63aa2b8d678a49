/*
 * Pins down the byte layout of contact records and which frames the decoder accepts. Most tests
 * write records into a buffer, cut it to their exact length and decode that, so they exercise
 * writer and reader together. The layout test looks at raw offsets instead, because a mistake
 * shared by both sides would cancel out in a round trip.
 */
#include "MultitouchBridge/ContactRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace kestrane;
using Phase = TouchContact::Phase;
using Record = ContactRecords::Record;

namespace {

// A record takes 96 bytes, so two of them give a vector of 192.
std::vector<unsigned char> bytes(const std::vector<Record>& records) {
    ContactRecords::Buffer buffer{};
    for (std::size_t i = 0; i < records.size(); ++i) ContactRecords::write(records[i], i, buffer);
    // As many bytes as the records fill, so that a reader past them is caught by the sanitizers.
    return std::vector<unsigned char>(buffer.begin(),
                                      buffer.begin() + static_cast<std::ptrdiff_t>(records.size() * 96));
}

// A count of -2 means as many as there are records; -1 could not serve, being an invalid count
// worth passing on. The time 1.5 and the last argument 3 reappear in the frame expected below.
std::optional<TouchFrame> decode(const std::vector<Record>& records, std::int64_t count = -2) {
    const auto data = bytes(records);
    return ContactRecords::decode(data.data(), count == -2 ? static_cast<std::int64_t>(records.size()) : count, 1.5, 3);
}

}  // namespace

TEST(ContactRecords, LayoutIsByteExact) {
    ContactRecords::Buffer buffer{};
    // A non-zero fill tells bytes that were written as zero from bytes that were left alone.
    buffer.fill(0xee);
    ContactRecords::write(Record{0x01020304, 64, 5, 0.5f, -0.25f}, 1, buffer);
    const unsigned char* r = buffer.data() + 96;
    // Little-endian: 0x01020304 starts with 0x04 and has 0x01 at offset 3.
    EXPECT_EQ(r[0], 0x04);
    EXPECT_EQ(r[3], 0x01);
    EXPECT_EQ(r[16], 64);
    EXPECT_EQ(r[20], 5);
    float x = 0, y = 0;
    std::memcpy(&x, r + 32, 4);
    std::memcpy(&y, r + 36, 4);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, -0.25f);
    // First and last bytes of the gaps between and after the checked fields (4 to 15, 24 to 31, 40
    // to 95), which the writer must clear.
    for (std::size_t offset : {4u, 15u, 24u, 31u, 40u, 95u}) EXPECT_EQ(r[offset], 0) << offset;
    // The neighbours keep the fill: record 1 covers bytes 96 to 191 only.
    EXPECT_EQ(buffer[0], 0xee);
    EXPECT_EQ(buffer[192], 0xee);
}

TEST(ContactRecords, DecodesTheFrame) {
    // States 4, 5 and 7 become touching, lifting and hovering. The coordinates are exact in
    // binary, so comparing them with doubles needs no tolerance.
    const auto frame = decode({{7, 3, 4, 0.25f, 0.75f}, {7, 64, 5, 1.25f, -0.25f}, {7, 0, 7, 0.0f, 1.0f}});
    ASSERT_TRUE(frame);
    EXPECT_EQ(*frame,
              (TouchFrame{
                  1.5,
                  {{3, Phase::touching, 0.25, 0.75}, {64, Phase::lifting, 1.25, -0.25}, {0, Phase::hovering, 0.0, 1.0}},
                  3}));
}

TEST(ContactRecords, CountsAndPointers) {
    std::vector<Record> twenty(20, Record{1, 1, 4, 0.5f, 0.5f});
    for (std::size_t i = 0; i < twenty.size(); ++i) twenty[i].identifier = static_cast<std::int32_t>(i);
    EXPECT_TRUE(decode(twenty));
    EXPECT_EQ(decode(twenty)->contacts.size(), 20u);
    // A real buffer, so that the refusals of 21 and -1 come from the count and not from a null
    // pointer.
    ContactRecords::Buffer big{};
    EXPECT_FALSE(ContactRecords::decode(big.data(), 21, 0, 0));
    EXPECT_FALSE(ContactRecords::decode(big.data(), -1, 0, 0));
    // A null pointer or no records: a frame without contacts.
    for (std::int64_t count : {0, 3}) {
        const auto empty = ContactRecords::decode(nullptr, count, 2.0, 1);
        ASSERT_TRUE(empty);
        EXPECT_EQ(*empty, (TouchFrame{2.0, {}, 1}));
    }
    EXPECT_TRUE(ContactRecords::decode(big.data(), 0, 0, 0)->contacts.empty());
}

TEST(ContactRecords, RejectsTheWholeFrameForOneBadRecord) {
    const float nanf = std::numeric_limits<float>::quiet_NaN();
    const float inff = std::numeric_limits<float>::infinity();
    const Record good{9, 1, 4, 0.5f, 0.5f};
    // Each case breaks one rule. The near misses are still distinct floats: 1.2500001f rounds to
    // the next float above 1.25, not to 1.25 itself.
    const struct {
        const char* name;
        Record bad;
    } cases[] = {
        {"identifier 65", {9, 65, 4, 0.5f, 0.5f}},
        {"identifier -1", {9, -1, 4, 0.5f, 0.5f}},
        {"state 8", {9, 2, 8, 0.5f, 0.5f}},
        {"state -1", {9, 2, -1, 0.5f, 0.5f}},
        {"x just above 1.25", {9, 2, 4, 1.2500001f, 0.5f}},
        {"y just below -0.25", {9, 2, 4, 0.5f, -0.2500001f}},
        {"x NaN", {9, 2, 4, nanf, 0.5f}},
        {"y infinite", {9, 2, 4, 0.5f, inff}},
        {"another frame number", {10, 2, 4, 0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        // The good record comes first, so a decoder that checked only the first one, or kept the
        // valid part, would fail here.
        EXPECT_FALSE(decode({good, c.bad})) << c.name;
        // Alone, a record's frame number is the frame's own.
        if (c.bad.frameNumber == good.frameNumber) {
            EXPECT_FALSE(decode({c.bad})) << c.name << " alone";
        }
    }
    // The bounds themselves pass.
    EXPECT_TRUE(decode({{9, 64, 7, 1.25f, -0.25f}, {9, 0, 0, -0.25f, 1.25f}}));
}
