// The hot-corner trigger offscreen: the pointer, the screens, the buttons and the pause are
// the test's, the timer runs on a manual executor and the clock is a manual one.
#include "Kestrane/triggers/HotCornerTrigger.h"
#include "support/ManualExecutor.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {

using namespace std::chrono_literals;
using Corner = HotCornerDetector::Corner;

class HotCornerTriggerTest : public ::testing::Test {
protected:
    HotCornerTriggerTest() {
        // Start the clock at a whole second so the sums of 50 ms steps stay exact enough.
        clock.advance(10s);
    }

    HotCornerTrigger::Sources sources() {
        HotCornerTrigger::Sources s;
        s.pointer = [this] {
            ++reads;
            return pointer;
        };
        s.screens = [this] { return screens; };
        s.buttonsDown = [this] { return buttons; };
        s.paused = [this] { return paused; };
        return s;
    }
    std::unique_ptr<HotCornerTrigger> make() {
        return std::make_unique<HotCornerTrigger>([this] { ++toggles; }, sources(), &timers, &clock);
    }

    ManualClock clock;
    test::ManualExecutor timers{clock};
    QPoint pointer{500, 500};
    std::vector<QRect> screens{QRect(0, 0, 1440, 900)};
    std::optional<bool> buttons = false;
    bool paused = false;
    int toggles = 0;
    int reads = 0;
};

TEST_F(HotCornerTriggerTest, PollsOnlyWhileACornerIsChosen) {
    auto trigger = make();
    trigger->configure({}, 0.25);
    EXPECT_FALSE(trigger->isPolling());
    timers.advance(1s);
    EXPECT_EQ(reads, 0);

    trigger->configure({Corner::topLeft}, 0.25);
    EXPECT_TRUE(trigger->isPolling());
    timers.advance(50ms);
    EXPECT_EQ(reads, 1);
    timers.advance(1s);
    EXPECT_EQ(reads, 21);

    trigger->configure({}, 0.25);
    EXPECT_FALSE(trigger->isPolling());
    timers.advance(1s);
    EXPECT_EQ(reads, 21);
    EXPECT_EQ(timers.pendingDelayedJobs(), 0u);
}

TEST_F(HotCornerTriggerTest, TheTopLeftCornerTogglesOnceAfterTheDelay) {
    auto trigger = make();
    trigger->configure({Corner::topLeft}, 0.25);
    pointer = QPoint(0, 0);
    // Samples at 0.05 ... 0.25 s: the stay begins at the first and fires 0.25 s after it.
    timers.advance(250ms);
    EXPECT_EQ(toggles, 0);
    timers.advance(50ms);
    EXPECT_EQ(toggles, 1);
    timers.advance(2s);
    EXPECT_EQ(toggles, 1);
    // Leaving and coming back starts a new stay.
    pointer = QPoint(700, 400);
    timers.advance(50ms);
    pointer = QPoint(3, 3);
    timers.advance(300ms);
    EXPECT_EQ(toggles, 2);
    // Other corners are not chosen.
    pointer = QPoint(1439, 0);
    timers.advance(1s);
    EXPECT_EQ(toggles, 2);
}

TEST_F(HotCornerTriggerTest, AHeldButtonNeverTogglesAndReleasingStartsTheWait) {
    auto trigger = make();
    trigger->configure({Corner::topLeft}, 0.25);
    pointer = QPoint(0, 0);
    buttons = true;
    timers.advance(2s);
    EXPECT_EQ(toggles, 0);
    buttons = false;
    timers.advance(250ms);
    EXPECT_EQ(toggles, 0);
    timers.advance(50ms);
    EXPECT_EQ(toggles, 1);
    // Buttons that cannot be read count as up.
    pointer = QPoint(700, 400);
    timers.advance(50ms);
    pointer = QPoint(0, 0);
    buttons = std::nullopt;
    timers.advance(300ms);
    EXPECT_EQ(toggles, 2);
}

TEST_F(HotCornerTriggerTest, ADelayChangeAppliesToTheStayUnderWay) {
    auto trigger = make();
    trigger->configure({Corner::topLeft}, 5.0);
    pointer = QPoint(0, 0);
    timers.advance(1s);
    EXPECT_EQ(toggles, 0);
    trigger->configure({Corner::topLeft}, 0.5);
    timers.advance(50ms);
    EXPECT_EQ(toggles, 1);
    // A delay that is no number counts as the default.
    pointer = QPoint(700, 400);
    timers.advance(50ms);
    trigger->configure({Corner::topLeft}, std::nan(""));
    pointer = QPoint(0, 0);
    timers.advance(100ms);
    EXPECT_EQ(toggles, 1);
    timers.advance(250ms);
    EXPECT_EQ(toggles, 2);
}

TEST_F(HotCornerTriggerTest, AnOpenMenuPausesThePollsAndTheStayCountsFromTheFirstPollAfter) {
    auto trigger = make();
    trigger->configure({Corner::topLeft}, 0.25);
    pointer = QPoint(0, 0);
    paused = true;
    timers.advance(5s);
    EXPECT_EQ(toggles, 0);
    EXPECT_EQ(reads, 0);
    paused = false;
    timers.advance(250ms);
    EXPECT_EQ(toggles, 0);
    timers.advance(50ms);
    EXPECT_EQ(toggles, 1);
}

TEST_F(HotCornerTriggerTest, NoScreensOrScreensThatChangeBetweenPollsAreHarmless) {
    auto trigger = make();
    trigger->configure({Corner::topLeft, Corner::bottomRight}, 0.25);
    pointer = QPoint(0, 0);
    screens.clear();
    timers.advance(1s);
    screens = {QRect(0, 0, 0, 0), QRect(0, 0, 800, 600)};
    timers.advance(1s);
    EXPECT_EQ(toggles, 1);
    screens = {QRect(0, 0, 800, 600)};
    pointer = QPoint(799, 599);
    timers.advance(350ms);
    EXPECT_EQ(toggles, 2);
}

TEST_F(HotCornerTriggerTest, TheFlipIsAboutTheFirstScreenAtPixelCentres) {
    // A 1440 × 900 screen and, to its right, a taller 1920 × 1200 one, both aligned at the top.
    const std::vector<QRect> two{QRect(0, 0, 1440, 900), QRect(1440, 0, 1920, 1200)};
    const std::vector<Rect> frames = HotCornerTrigger::flip(two);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], Rect(0, 0, 1440, 900));
    EXPECT_EQ(frames[1], Rect(1440, -300, 1920, 1200));
    EXPECT_EQ(HotCornerTrigger::flip(QPoint(0, 0), two), (Point{0.5, 899.5}));
    EXPECT_EQ(HotCornerTrigger::flip(QPoint(1440, 0), two), (Point{1440.5, 899.5}));
    EXPECT_EQ(HotCornerTrigger::flip(QPoint(1440, 1199), two), (Point{1440.5, -299.5}));

    HotCornerDetector detector({}, 0.25, 4);
    struct Row {
        QPoint pointer;
        std::optional<HotCornerDetector::Location> location;
    };
    const Row rows[] = {
        {QPoint(0, 0), HotCornerDetector::Location{Corner::topLeft, 0}},
        {QPoint(3, 3), HotCornerDetector::Location{Corner::topLeft, 0}},
        {QPoint(4, 0), std::nullopt},
        {QPoint(1439, 0), HotCornerDetector::Location{Corner::topRight, 0}},
        {QPoint(0, 899), HotCornerDetector::Location{Corner::bottomLeft, 0}},
        // The second screen's top-left pixel is its own corner, never the first screen's.
        {QPoint(1440, 0), HotCornerDetector::Location{Corner::topLeft, 1}},
        {QPoint(1443, 3), HotCornerDetector::Location{Corner::topLeft, 1}},
        {QPoint(3359, 0), HotCornerDetector::Location{Corner::topRight, 1}},
        {QPoint(1440, 1199), HotCornerDetector::Location{Corner::bottomLeft, 1}},
        {QPoint(3359, 1199), HotCornerDetector::Location{Corner::bottomRight, 1}},
        {QPoint(1440, 899), std::nullopt},
        {QPoint(1000, 1000), std::nullopt},  // below the first screen: on no screen
    };
    for (const Row& row : rows) {
        EXPECT_EQ(detector.corner(HotCornerTrigger::flip(row.pointer, two), frames), row.location)
            << row.pointer.x() << "," << row.pointer.y();
    }
}

TEST_F(HotCornerTriggerTest, ACornerOfTheSecondScreenFires) {
    screens = {QRect(0, 0, 1440, 900), QRect(1440, 0, 1920, 1200)};
    auto trigger = make();
    trigger->configure({Corner::bottomRight}, 0.25);
    pointer = QPoint(3359, 1199);
    timers.advance(300ms);
    EXPECT_EQ(toggles, 1);
}

TEST_F(HotCornerTriggerTest, NoTimerWhereThePointerCannotBeRead) {
    HotCornerTrigger trigger([this] { ++toggles; }, std::nullopt, &timers, &clock);
    // Offscreen there is no X server: the system's sources are absent.
    EXPECT_FALSE(HotCornerTrigger::systemSources().has_value());
    trigger.configure({Corner::topLeft}, 0.25);
    EXPECT_FALSE(trigger.isPolling());
    EXPECT_EQ(timers.pendingDelayedJobs(), 0u);
}

// The settings say why a chosen corner does nothing; no corner, or one that is polled, has
// nothing to say.
TEST_F(HotCornerTriggerTest, AChosenCornerWhosePointerCannotBeReadHasAReason) {
    HotCornerTrigger blind([this] { ++toggles; }, std::nullopt, &timers, &clock);
    EXPECT_TRUE(blind.problem().isEmpty());
    blind.configure({Corner::topRight}, 0.25);
    EXPECT_EQ(blind.problem(), HotCornerTrigger::unavailableText());
    EXPECT_NE(blind.problem().indexOf(QLatin1String("X11")), -1) << blind.problem().toStdString();
    blind.configure({}, 0.25);
    EXPECT_TRUE(blind.problem().isEmpty());

    auto seeing = make();
    seeing->configure({Corner::topRight}, 0.25);
    EXPECT_TRUE(seeing->isPolling());
    EXPECT_TRUE(seeing->problem().isEmpty());
}

}  // namespace
}  // namespace kestrane
