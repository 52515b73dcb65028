/*
 * Checks how a scene change runs through its transition: which life-cycle calls the two scenes get
 * and in what order, what is drawn on the way and what is left afterwards. Both scenes write into
 * one shared journal, so the order across them shows. The tests move time in frames of 0.125 s, a
 * number that is exact in binary, so eight frames add up to exactly 1 s and the frame that ends a
 * transition is known. Until that frame the running scene is the transition itself, from then on
 * the incoming scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionSlideIn.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using Journal = std::vector<std::string>;

// Writes its life-cycle calls into a shared journal.
class JournalScene : public Scene {
public:
    // Journal and name are set before init, so they are there for whatever call comes first. The
    // scene goes to the autorelease pool: a caller who wants to keep it must take a reference, as
    // the fixture does.
    static JournalScene* create(Journal* journal, std::string name) {
        auto* scene = new JournalScene();
        scene->journal_ = journal;
        scene->name_ = std::move(name);
        scene->init();
        scene->autorelease();
        return scene;
    }
    // The two entering calls write after the base class has done its work, the two leaving calls
    // before it. The journal must outlive the scene's last call.
    void onEnter() override {
        Scene::onEnter();
        journal_->push_back(name_ + ":onEnter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        journal_->push_back(name_ + ":onEnterTransitionDidFinish");
    }
    void onExitTransitionDidStart() override {
        journal_->push_back(name_ + ":onExitTransitionDidStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        journal_->push_back(name_ + ":onExit");
        Scene::onExit();
    }

private:
    Journal* journal_ = nullptr;
    std::string name_;
};

class TransitionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        outgoing_ = JournalScene::create(&journal_, "out");
        incoming_ = JournalScene::create(&journal_, "in");
        director().replaceScene(outgoing_.get());
        step();
        // Drops the outgoing scene's own entry calls, so that a test's journal starts at its
        // transition.
        journal_.clear();
    }

    // Declared before the scenes, so it is destroyed after the references to them. Those
    // references let a test still ask a scene for its state once the director has dropped it.
    Journal journal_;
    RefPtr<JournalScene> outgoing_;
    RefPtr<JournalScene> incoming_;
};

struct TransitionCase {
    const char* name;
    TransitionScene* (*make)(float duration, Scene* incoming);
};

class EveryTransition : public TransitionTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(EveryTransition, RunsTheLifeCycleInOrderAndLeavesTheIncomingScene) {
    // An action without end: the count of 0 further down can only come from the cleanup, not from
    // the action running out.
    outgoing_->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    TransitionScene* transition = GetParam().make(1, incoming_.get());
    ASSERT_NE(transition, nullptr);
    director().replaceScene(transition);

    step(1, 0.125f);
    EXPECT_EQ(journal_, (Journal{"out:onExitTransitionDidStart", "in:onEnter"}));
    // Seven frames make 0.875 s of 1 s: the outgoing scene is still running, one frame before the
    // end.
    step(6, 0.125f);
    ASSERT_TRUE(director().getRunningScene()->isTransition());
    EXPECT_TRUE(outgoing_->isRunning());

    step(1, 0.125f);
    EXPECT_EQ(director().getRunningScene(), incoming_.get());
    EXPECT_EQ(journal_,
              (Journal{"out:onExitTransitionDidStart", "in:onEnter", "out:onExit", "in:onEnterTransitionDidFinish"}));
    EXPECT_FALSE(outgoing_->isRunning());
    EXPECT_EQ(outgoing_->getNumberOfRunningActions(), 0u);  // cleaned up
    EXPECT_EQ(incoming_->getPosition(), Point::kZero);
    EXPECT_TRUE(incoming_->isVisible());

    // Half a second more must add nothing: no call is repeated once the change is done.
    step(4, 0.125f);
    EXPECT_EQ(journal_.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryTransition,
    ::testing::Values(
        TransitionCase{"Fade", [](float d, Scene* s) -> TransitionScene* { return TransitionFade::create(d, s); }},
        TransitionCase{"SlideInL",
                       [](float d, Scene* s) -> TransitionScene* { return TransitionSlideInL::create(d, s); }},
        TransitionCase{"SlideInR",
                       [](float d, Scene* s) -> TransitionScene* { return TransitionSlideInR::create(d, s); }}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) { return std::string(info.param.name); });

TEST_F(TransitionTest, FadeCoversTheSwapWithTheColour) {
    director().replaceScene(TransitionFade::create(1, incoming_.get(), Color3B::kRed));
    step(1, 0.125f);
    EXPECT_TRUE(outgoing_->isVisible());
    EXPECT_FALSE(incoming_->isVisible());
    EXPECT_EQ(counts().getLastFrame().primitiveBatches, 1u);
    EXPECT_EQ(counts().getLastFrame().primitiveVertices, 4u);

    // Six frames make 0.75 s, past the middle of the fade: the scenes have changed places while
    // the coloured quad is still drawn.
    step(5, 0.125f);
    EXPECT_FALSE(outgoing_->isVisible());
    EXPECT_TRUE(incoming_->isVisible());
    EXPECT_EQ(counts().getLastFrame().primitiveBatches, 1u);

    step(2, 0.125f);
    EXPECT_EQ(director().getRunningScene(), incoming_.get());
    EXPECT_EQ(counts().getLastFrame().primitiveBatches, 0u);
}

class SlideTransition : public TransitionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SlideTransition, PushesTheOutgoingSceneOutAtTheOtherSide) {
    const bool fromLeft = GetParam();
    const float width = director().getWinSize().width;
    Scene* in = incoming_.get();
    director().replaceScene(fromLeft ? static_cast<TransitionScene*>(TransitionSlideInL::create(0.5f, in))
                                     : TransitionSlideInR::create(0.5f, in));
    step(1, 0.125f);
    float side = fromLeft ? -1 : 1;
    EXPECT_GT(incoming_->getPositionX() * side, 0);
    EXPECT_LT(incoming_->getPositionX() * side, width);
    // The scenes move as one strip, a screen width apart: with a width of 800 and an incoming
    // scene from the left at -600, the outgoing one must be at 200.
    EXPECT_FLOAT_EQ(incoming_->getPositionX() - outgoing_->getPositionX(), side * width);
    step(3, 0.125f);
    EXPECT_EQ(director().getRunningScene(), in);
    EXPECT_EQ(incoming_->getPosition(), Point::kZero);
    EXPECT_EQ(outgoing_->getPosition(), Point::kZero);
}

INSTANTIATE_TEST_SUITE_P(Sides, SlideTransition, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "FromLeft" : "FromRight");
                         });

TEST_F(TransitionTest, TransitionCutShortDropsBothScenes) {
    incoming_->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    director().replaceScene(TransitionFade::create(1, incoming_.get()));
    // At 0.375 s of 1 s the incoming scene has entered but not finished its transition, so the
    // journal ends with its onExit and has no onEnterTransitionDidFinish.
    step(3, 0.125f);
    director().reset();
    step(10, 0.125f);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(journal_, (Journal{"out:onExitTransitionDidStart", "in:onEnter", "out:onExit", "in:onExit"}));
    EXPECT_FALSE(incoming_->isRunning());
    EXPECT_EQ(incoming_->getNumberOfRunningActions(), 0u);
}

TEST_F(TransitionTest, IncomingSceneMustDifferFromTheRunningOne) {
    LogCapture log;
    EXPECT_EQ(TransitionFade::create(1, outgoing_.get()), nullptr);
    EXPECT_TRUE(log.hasError("already running"));
}

}  // namespace
