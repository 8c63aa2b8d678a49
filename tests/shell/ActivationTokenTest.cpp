// The startup id or activation token a second start hands to the running copy: which one is
// taken, what can be one, and the X server time it may carry.
#include "Kestrane/shell/ActivationToken.h"

#include <gtest/gtest.h>

#include <string>

using namespace kestrane;

// Each row gives both values at once, so it shows the fallback as well as the check: the id "a b"
// is refused for its space and "kwin-3" is taken instead. Null and empty both count as absent.
TEST(ActivationToken, TheStartupIdComesFirstAndOnlyTokensCount) {
    struct Row {
        const char* startupId;
        const char* activationToken;
        std::optional<std::string> taken;
    };
    const std::string longest(ActivationToken::maximumSize, 'a');
    // One character past the limit, to show that an overlong id is dropped whole and not cut to
    // fit.
    const std::string tooLong(ActivationToken::maximumSize + 1, 'a');
    const Row rows[] = {
        {"gnome-shell-12-host-kestrane-0_TIME99", "abc", std::string("gnome-shell-12-host-kestrane-0_TIME99")},
        {nullptr, "kwin-3", std::string("kwin-3")},
        {"", "kwin-3", std::string("kwin-3")},
        {"a b", "kwin-3", std::string("kwin-3")},
        {longest.c_str(), nullptr, longest},
        {tooLong.c_str(), nullptr, std::nullopt},
        {nullptr, nullptr, std::nullopt},
        {"quote\"d", "back\\slash", std::nullopt},
        {"it's", "new\nline", std::nullopt},
        {"\x7f", "caf\xc3\xa9", std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ActivationToken::fromEnvironment(row.startupId, row.activationToken), row.taken)
            << (row.startupId ? row.startupId : "(none)") << " / "
            << (row.activationToken ? row.activationToken : "(none)");
    }
}

TEST(ActivationToken, AStartupIdCarriesTheTimeOfItsEvent) {
    struct Row {
        const char* token;
        std::optional<std::uint32_t> time;
    };
    // The digits after the last "_TIME" count, so "a_TIME1_TIME77" gives 77. 4294967295 is the
    // largest 32-bit value; one more gives no time instead of wrapping to 0. A zero, a minus sign
    // or a trailing letter gives none either.
    const Row rows[] = {
        {"gnome-shell-12-host-kestrane-0_TIME4242", 4242},
        {"a_TIME1_TIME77", 77},
        {"_TIME4294967295", 4294967295u},
        {"_TIME4294967296", std::nullopt},
        {"kwin-3", std::nullopt},
        {"x_TIME", std::nullopt},
        {"x_TIME0", std::nullopt},
        {"x_TIME12a", std::nullopt},
        {"x_TIME-5", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(ActivationToken::time(row.token), row.time) << row.token;
}
