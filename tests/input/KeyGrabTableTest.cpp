// The program's key grabs shared by its parts, against a server that keeps one client's grabs as
// X does: a grab with any modifier stands for every combination of the eight modifier bits, an
// ungrab with any modifier takes every grab of the key, an ungrab of one combination cuts it out.
#include "input/KeyGrabTable.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace kestrane {
namespace {

using Result = KeyGrabber::Result;
constexpr std::uint16_t any = KeyGrabber::anyModifier;
constexpr std::uint16_t ctrlAlt = KeyGrabber::controlMask | KeyGrabber::mod1Mask;
constexpr std::uint16_t lock = KeyGrabber::lockMask, numLock = KeyGrabber::mod2Mask;
constexpr std::uint8_t keyL = 46, keyK = 45;
constexpr std::uint16_t with(std::uint16_t a, std::uint16_t b) { return static_cast<std::uint16_t>(a | b); }
// The four states of the lock keys a shortcut is grabbed in.
constexpr std::array<std::uint16_t, 4> lockStates{0, lock, numLock, with(lock, numLock)};

class XLikeServer final : public KeyGrabTable::Server {
public:
    Result grab(std::uint8_t keycode, std::uint16_t modifiers) override {
        ++grabs;
        for (const unsigned state : states(modifiers))
            if (others.contains({keycode, state})) return Result::taken;
        for (const unsigned state : states(modifiers)) ours.insert({keycode, state});
        return Result::grabbed;
    }
    void ungrab(std::uint8_t keycode, std::uint16_t modifiers) override {
        ++ungrabs;
        for (const unsigned state : states(modifiers)) ours.erase({keycode, state});
    }
    // Whether a press of the key with these modifiers comes to the program.
    bool delivers(std::uint8_t keycode, unsigned state) const { return ours.contains({keycode, state}); }

    std::set<std::pair<std::uint8_t, unsigned>> ours;
    std::set<std::pair<std::uint8_t, unsigned>> others;
    int grabs = 0;
    int ungrabs = 0;

private:
    static std::vector<unsigned> states(std::uint16_t modifiers) {
        if (modifiers != any) return {modifiers};
        std::vector<unsigned> all;
        for (unsigned state = 0; state < 256; ++state) all.push_back(state);
        return all;
    }
};

class KeyGrabTableTest : public ::testing::Test {
protected:
    KeyGrabTableTest() {
        table.onLost = [this](KeyGrabTable::Owner owner, std::uint8_t keycode, std::uint16_t modifiers) {
            lost.emplace_back(owner, keycode, modifiers);
        };
    }
    // The shortcut's four lock states.
    void grabShortcut(std::uint16_t modifiers = ctrlAlt) {
        for (const std::uint16_t state : lockStates)
            ASSERT_EQ(table.grab(shortcut, keyL, with(modifiers, state)), Result::grabbed);
    }

    XLikeServer server;
    KeyGrabTable table{server};
    const int launchpadKeyOwner = 0, shortcutOwner = 0;
    KeyGrabTable::Owner launchpadKey = &launchpadKeyOwner;
    KeyGrabTable::Owner shortcut = &shortcutOwner;
    std::vector<std::tuple<KeyGrabTable::Owner, std::uint8_t, std::uint16_t>> lost;
};

TEST_F(KeyGrabTableTest, TheLaunchpadKeyLetGoLeavesTheShortcutOnTheSameKey) {
    // In either order.
    for (const bool shortcutFirst : {true, false}) {
        SCOPED_TRACE(shortcutFirst);
        if (shortcutFirst) grabShortcut();
        ASSERT_EQ(table.grab(launchpadKey, keyL, any), Result::grabbed);
        if (!shortcutFirst) grabShortcut();
        table.ungrab(launchpadKey, keyL, any);
        for (const std::uint16_t state : lockStates) EXPECT_TRUE(server.delivers(keyL, with(ctrlAlt, state))) << state;
        EXPECT_FALSE(server.delivers(keyL, 0));
        EXPECT_TRUE(lost.empty());
        for (const std::uint16_t state : lockStates) table.ungrab(shortcut, keyL, with(ctrlAlt, state));
        EXPECT_TRUE(server.ours.empty());
    }
}

TEST_F(KeyGrabTableTest, TheShortcutLetGoCutsNothingOutOfTheLaunchpadKey) {
    ASSERT_EQ(table.grab(launchpadKey, keyL, any), Result::grabbed);
    grabShortcut();
    for (const std::uint16_t state : lockStates) table.ungrab(shortcut, keyL, with(ctrlAlt, state));
    for (unsigned state = 0; state < 256; ++state) EXPECT_TRUE(server.delivers(keyL, state)) << state;
    // Both on the very same combination: the one that stays keeps it.
    const int ownerC = 0;
    ASSERT_EQ(table.grab(shortcut, keyK, ctrlAlt), Result::grabbed);
    ASSERT_EQ(table.grab(&ownerC, keyK, ctrlAlt), Result::grabbed);
    table.ungrab(shortcut, keyK, ctrlAlt);
    EXPECT_TRUE(server.delivers(keyK, ctrlAlt));
    table.ungrab(&ownerC, keyK, ctrlAlt);
    EXPECT_FALSE(server.delivers(keyK, ctrlAlt));
}

TEST_F(KeyGrabTableTest, AGrabAnotherProgramTookMeanwhileIsLostAndTold) {
    ASSERT_EQ(table.grab(launchpadKey, keyL, any), Result::grabbed);
    grabShortcut();
    // Between the ungrab and the grab made anew, another program takes one lock state.
    server.others.insert({keyL, with(ctrlAlt, numLock)});
    table.ungrab(launchpadKey, keyL, any);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0], std::make_tuple(shortcut, keyL, with(ctrlAlt, numLock)));
    EXPECT_FALSE(table.holds(shortcut, keyL, with(ctrlAlt, numLock)));
    EXPECT_TRUE(table.holds(shortcut, keyL, ctrlAlt));
    EXPECT_TRUE(server.delivers(keyL, ctrlAlt));
}

TEST_F(KeyGrabTableTest, OnlyWhatAnOwnerHoldsIsLetGoAndARefusalIsNotNoted) {
    table.ungrab(shortcut, keyL, ctrlAlt);
    EXPECT_EQ(server.ungrabs, 0);
    server.others.insert({keyK, 0});
    EXPECT_EQ(table.grab(launchpadKey, keyK, any), Result::taken);
    EXPECT_FALSE(table.holds(launchpadKey, keyK, any));
    table.ungrab(launchpadKey, keyK, any);
    EXPECT_EQ(server.ungrabs, 0);
    // A grab held already is not asked for again.
    ASSERT_EQ(table.grab(launchpadKey, keyL, any), Result::grabbed);
    ASSERT_EQ(table.grab(launchpadKey, keyL, any), Result::grabbed);
    EXPECT_EQ(server.grabs, 2);
    // An owner that goes lets go of all it holds, and of nothing else.
    grabShortcut();
    table.forget(launchpadKey);
    EXPECT_FALSE(server.delivers(keyL, 0));
    EXPECT_TRUE(server.delivers(keyL, with(ctrlAlt, lock)));
    table.forget(shortcut);
    EXPECT_TRUE(server.ours.empty());
}

}  // namespace
}  // namespace kestrane
