// Transactions: implicit actions, durations and completions.
#include "AnimationTestSupport.h"

#include "animation/Animation.h"
#include "animation/Transaction.h"

using namespace kestrane;
using kestrane::test::childOf;
using kestrane::test::setWithoutAnimation;

namespace {

class TransactionTest : public kestrane::test::AnimationTest {};

}  // namespace

TEST_F(TransactionTest, ImplicitActionsFollowTheTransaction) {
    auto layer = childOf(root);
    {
        Transaction::Scope t;
        Transaction::setDisableActions(true);
        layer->setOpacity(0.35);
        layer->setPosition({10, 10});
    }
    EXPECT_FALSE(layer->hasAnimations());

    // The page dots' rule: opacity animates over the transaction's duration.
    {
        Transaction::Scope t;
        Transaction::setAnimationDuration(0.2);
        layer->setOpacity(1);
    }
    ASSERT_NE(layer->animation("opacity"), nullptr);
    EXPECT_EQ(layer->animation("opacity")->duration, 0.2);
    EXPECT_EQ(layer->opacity(), 1);
    EXPECT_NEAR(layer->presentation(now()).opacity, 0.35, 1e-9);
    const double halfway = layer->presentation(now() + 0.1).opacity;
    EXPECT_GT(halfway, 0.35);
    EXPECT_LT(halfway, 1);

    // Changing again mid-way starts from what is shown.
    advance(0.1);
    layer->setOpacity(0.35);
    EXPECT_NEAR(layer->presentation(now()).opacity, halfway, 1e-9);

    // Nested: the inner transaction inherits disabled actions.
    {
        Transaction::Scope outer;
        Transaction::setDisableActions(true);
        Transaction::Scope inner;
        layer->setPosition({50, 50});
    }
    EXPECT_EQ(layer->animation("position"), nullptr);

    // A null action in the table stops only its own key.
    layer->setActions(std::make_shared<Layer::ActionTable>(Layer::ActionTable{"position", "opacity"}));
    layer->removeAllAnimations();
    layer->setOpacity(0.9);
    layer->setPosition({0, 0});
    EXPECT_FALSE(layer->hasAnimations());
    layer->setTransform(QTransform::fromScale(2, 2));
    EXPECT_NE(layer->animation("transform"), nullptr);

    // A layer outside a tree has nothing on screen to move from.
    auto loose = Layer::create();
    loose->setOpacity(0.5);
    EXPECT_FALSE(loose->hasAnimations());
}

TEST_F(TransactionTest, TransactionCompletionWaitsForEveryAnimation) {
    auto a = childOf(root);
    auto b = childOf(root);
    int done = 0;
    BasicAnimation shortOne("opacity");
    shortOne.duration = 0.2;
    BasicAnimation longOne("position.x");
    longOne.fromValue = 0.0;
    longOne.toValue = 10.0;
    longOne.duration = 0.5;

    Transaction::begin();
    Transaction::setCompletion([&] { ++done; });
    a->addAnimation(shortOne, "s");
    b->addAnimation(longOne, "l");
    Transaction::commit();

    step(0.3);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(a->animation("s"), nullptr);
    step(0.3);
    EXPECT_EQ(done, 1);
    step(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Animator::isAnimating());
}

TEST_F(TransactionTest, CompletionOrdering) {
    auto layer = childOf(root);
    std::vector<std::string> order;
    const auto animationOf = [](double duration) {
        BasicAnimation x("position.x");
        x.fromValue = 0.0;
        x.toValue = 1.0;
        x.duration = duration;
        return x;
    };

    // Outer waits for the animations of its nested transaction as well.
    Transaction::begin();
    Transaction::setCompletion([&] { order.push_back("outer"); });
    layer->addAnimation(animationOf(0.3), "outer");
    Transaction::begin();
    Transaction::setCompletion([&] { order.push_back("inner"); });
    layer->addAnimation(animationOf(0.6), "inner");
    Transaction::commit();
    Transaction::commit();

    Transaction::begin();
    Transaction::setCompletion([&] { order.push_back("quick"); });
    layer->addAnimation(animationOf(0.1), "quick");
    Transaction::commit();

    Transaction::begin();
    Transaction::setCompletion([&] { order.push_back("empty"); });
    Transaction::commit();

    // A transaction whose animation is removed completes at the next update.
    Transaction::begin();
    Transaction::setCompletion([&] { order.push_back("removed"); });
    layer->addAnimation(animationOf(5), "removed");
    Transaction::commit();
    layer->removeAnimation("removed");

    EXPECT_TRUE(order.empty());
    // Several animations ending within one update end in the order of their end times.
    step(0.7);
    EXPECT_EQ(order, (std::vector<std::string>{"empty", "removed", "quick", "inner", "outer"}));
}

TEST_F(TransactionTest, CompletionOfAnInterruptedAnimationSeesTheNewGeneration) {
    // The launcher's pattern: a later request bumps a generation and removes the running
    // animation; the earlier completion still runs, and can tell it was replaced.
    auto layer = childOf(root);
    int generation = 0;
    std::vector<bool> finished;
    const auto animate = [&](double to) {
        const double from = layer->presentation().opacity;  // read before anything is removed
        const int captured = ++generation;
        layer->removeAnimation("kestrane.transition.opacity");
        Transaction::Scope t;
        Transaction::setDisableActions(true);
        Transaction::setCompletion([&, captured] { finished.push_back(captured == generation); });
        layer->setOpacity(to);
        BasicAnimation a("opacity");
        a.fromValue = from;
        a.toValue = to;
        a.duration = 0.35;
        layer->addAnimation(a, "kestrane.transition.opacity");
    };
    setWithoutAnimation([&] { layer->setOpacity(0); });
    animate(1);
    advance(0.175);
    animate(0);
    EXPECT_NEAR(number(layer->animation("kestrane.transition.opacity")->valueAt(0, 0.0)), 0.5, 1e-9);
    step(0.01);
    EXPECT_EQ(finished, (std::vector<bool>{false}));
    step(1);
    EXPECT_EQ(finished, (std::vector<bool>{false, true}));
}

TEST_F(TransactionTest, DestroyedLayerCountsAsRemoved) {
    int done = 0;
    {
        auto layer = Layer::create();
        Transaction::Scope t;
        Transaction::setCompletion([&] { ++done; });
        BasicAnimation a("opacity");
        a.duration = 10;
        layer->addAnimation(a, "a");
    }
    Animator::update();
    EXPECT_EQ(done, 1);
}

TEST_F(TransactionTest, CommitWithoutBeginIsHarmless) {
    Transaction::commit();
    Transaction::setDisableActions(true);  // outside a transaction: ignored
    EXPECT_FALSE(Transaction::disableActions());
    EXPECT_EQ(Transaction::animationDuration(), 0.25);
}
