#include "foundation/Background.h"
#include "support/ManualExecutor.h"
#include "support/ManualMainQueue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace kestrane;
using namespace std::chrono_literals;

namespace {

struct BackgroundTest : ::testing::Test {
    ManualClock clock;
    std::shared_ptr<test::ManualExecutor> executor = std::make_shared<test::ManualExecutor>(clock);
    test::ManualMainQueue main;
};

}  // namespace

TEST_F(BackgroundTest, WorksOnTheExecutorAndAnswersOnTheMainQueue) {
    Background background(executor, main);
    std::optional<std::string> answer;
    background.run([] { return std::string("result"); }, [&](std::string value) { answer = std::move(value); });
    EXPECT_EQ(main.drain(), 0);
    EXPECT_EQ(executor->runUntilIdle(), 1);
    EXPECT_FALSE(answer);
    main.drain();
    EXPECT_EQ(answer, "result");

    // No answer asked for, none posted.
    background.run([] { return 1; }, std::function<void(int)>{});
    executor->runUntilIdle();
    EXPECT_EQ(main.drain(), 0);
}

TEST_F(BackgroundTest, NothingRunsOnceItsOwnerIsGone) {
    auto background = std::make_unique<Background>(executor, main);
    int ran = 0;
    background->post([&] { ++ran; });
    background->postAfter(1s, [&] { ++ran; });
    background->answer([&] { ++ran; });
    background->run([&] { return ++ran; }, [&](int) { ++ran; });
    executor->runUntilIdle();
    main.drain();
    EXPECT_EQ(ran, 4);  // the delayed job waits for its time

    // Work done, answer on its way; work not started; a delayed job; an answer.
    background->run([&] { return 0; }, [&](int) { ran += 100; });
    executor->runUntilIdle();  // the answer is posted, not yet run
    background->post([&] { ++ran; });
    background->answer([&] { ++ran; });
    background.reset();
    executor->advance(2s);
    main.drain();
    EXPECT_EQ(ran, 4);
}
