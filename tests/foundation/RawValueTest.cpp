/*
 * Looks up a case by its raw value in three ways: by an enumeration's number, by a type's own
 * `rawValue()`, and by a function passed in. A value that matches no case exactly gives nothing.
 */
#include "foundation/RawValue.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>

using namespace kestrane;

namespace {

// The gap between 1 and 5 keeps raw values apart from positions in the array.
enum class Stored : int { zero = 0, one = 1, five = 5 };
constexpr std::array<Stored, 3> storedCases{Stored::zero, Stored::one, Stored::five};

// The two names differ in the case of their first letter, so a lookup that ignored or normalised
// case would fail.
struct Named {
    int index = 0;
    std::string_view rawValue() const { return index == 0 ? "first" : "Second"; }
    friend bool operator==(Named, Named) = default;
};
constexpr std::array<Named, 2> namedCases{Named{0}, Named{1}};

}  // namespace

TEST(RawValue, NumbersFindOnlyTheirOwnCase) {
    // 2 is the position of `five` in the array but no case's raw value, so it must find nothing.
    const std::array<std::pair<int, std::optional<Stored>>, 7> table{{
        {0, Stored::zero},
        {1, Stored::one},
        {5, Stored::five},
        {2, std::nullopt},  // a gap between the cases
        {3, std::nullopt},
        {-1, std::nullopt},
        {6, std::nullopt},
    }};
    for (const auto& [raw, expected] : table) EXPECT_EQ(caseWithRawValue(storedCases, raw), expected) << raw;
}

TEST(RawValue, NamesMatchExactlyLetterCaseIncluded) {
    EXPECT_EQ(caseWithRawValue(namedCases, "first"), Named{0});
    EXPECT_EQ(caseWithRawValue(namedCases, "Second"), Named{1});
    for (const std::string_view other : {"First", "second", "", "first ", "firs"})
        EXPECT_EQ(caseWithRawValue(namedCases, other), std::nullopt) << other;
}

TEST(RawValue, AnyRawValueThroughAFunction) {
    constexpr std::array<Stored, 3> cases = storedCases;
    // Supplies names for an enumeration whose own raw values are numbers.
    const auto name = [](Stored stored) -> std::string_view {
        return stored == Stored::zero ? "zero" : stored == Stored::one ? "one" : "five";
    };
    EXPECT_EQ(caseWithRawValue(cases, std::string_view("five"), name), Stored::five);
    EXPECT_EQ(caseWithRawValue(cases, std::string_view("Five"), name), std::nullopt);
}
