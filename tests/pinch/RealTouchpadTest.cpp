#include "Kestrane/triggers/PinchTrigger.h"
#include "MultitouchBridge/MultitouchBridge.h"

#include <gtest/gtest.h>

using namespace kestrane;

// The machine's own touchpad, when it has one that this user may read: it opens, has a size,
// and starts and stops. Skips, saying why, otherwise (CI has no /dev/input at all).
TEST(RealTouchpad, OpensStartsAndStops) {
    const auto found = TouchpadDiscovery::touchpads({});
    if (found.empty()) GTEST_SKIP() << "no multitouch touchpad listed in /sys/class/input";
    auto opened = MultitouchBridge::open(MultitouchBridge::systemDevices());
    if (!opened) {
        GTEST_SKIP() << "the touchpad cannot be read here: " << PinchTrigger::describe(opened.error());
    }
    auto& bridge = *opened;
    ASSERT_FALSE(bridge->devices().empty());
    for (const auto& device : bridge->devices()) {
        EXPECT_GT(device.width, 0);
        EXPECT_GT(device.height, 0);
    }
    bridge->start([](const TouchFrame& frame) { EXPECT_LE(frame.contacts.size(), TouchFrame::maximumContacts); },
                  [](const MultitouchBridge::Failure&) {});
    bridge->stop();
}
