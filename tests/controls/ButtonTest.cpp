/*
 * Sends simulated touches through the director to buttons in a live scene and checks what the
 * buttons report and how they look. RecordingButton writes its press hooks and its callback into
 * one log, so a test can compare the exact order of events. The fixture holds a single finger:
 * press creates it, move needs it and lift gives it up. A listener behind the buttons counts the
 * touches that get past them, which tells a swallowed touch from one let through.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "controls/BaseButton.h"
#include "controls/PopupButton.h"
#include "controls/ToogleButton.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/PlainTexture.h"

namespace {

// A 100 × 50 button centred on (200, 300): its picture covers x 150..250
// and y 275..325, its touch area 3 more on every side.
const Point CENTRE(200, 300);
// Equal to the size of face.png in the fixture, which the popup test relies on.
const Size BUTTON_SIZE(100, 50);

// Records what the button does, in order: "selected", "unselected" and
// "fired <id>".
class RecordingButton : public BaseButton {
public:
    // Both the button and its callback keep the plain log pointer, so the log must outlive the
    // button. After autorelease the caller owns nothing: the button lives on only if it is added
    // to a parent.
    static RecordingButton* create(std::vector<std::string>* log) {
        auto* button = new RecordingButton();
        button->log_ = log;
        button->init([log](EngineObject*, int id) { log->push_back("fired " + std::to_string(id)); });
        button->autorelease();
        return button;
    }
    void onSelected() override { log_->push_back("selected"); }
    void onUnselected() override { log_->push_back("unselected"); }

private:
    std::vector<std::string>* log_ = nullptr;
};

// Tells when it is destroyed.
class ProbeButton : public BaseButton {
public:
    // Writes through the pointer in the destructor, so the flag must be declared where it outlives
    // the button.
    explicit ProbeButton(bool* destroyed) : destroyed_(destroyed) {}
    ~ProbeButton() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

class ButtonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        addFrame("face.png", 100, 50);
        addFrame("on.png", 40, 40);
        addFrame("off.png", 40, 40);
        // 12 larger than on.png each way, so centring it over that picture gives an offset of (40
        // - 52) / 2 = -6.
        addFrame("glow.png", 52, 52);
        // Stands for whatever lies below the buttons.
        auto* below = EventListenerTouchOneByOne::create();
        // Returning false leaves the touch unclaimed, so only its beginning arrives here and each
        // press that gets through counts once.
        below->onTouchBegan = [this](Touch*, InputEvent*) {
            ++touchesBelow;
            return false;
        };
        // Priority 1 places it after the buttons: a touch that a button swallows must not be
        // counted.
        director().getEventDispatcher().addEventListenerWithFixedPriority(below, 1);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        // The frame cache is shared by the whole process; emptying it keeps these names from
        // reaching the next test.
        SpriteFrameCache::getInstance().removeAllSpriteFrames();
    }

    static void addFrame(const char* name, int w, int h) {
        SpriteFrameCache::getInstance().addSpriteFrame(
            SpriteFrame::create(plainTexture(w, h), Rect(0, 0, static_cast<float>(w), static_cast<float>(h))), name);
    }

    // Without a parent the button goes straight into the scene. The action id set here is what
    // appears in the log as "fired 7". The returned pointer is valid only while the parent holds
    // the button.
    RecordingButton* addRecordingButton(SceneNode* parent = nullptr) {
        RecordingButton* button = RecordingButton::create(&log);
        button->setContentSize(BUTTON_SIZE);
        button->setPosition(CENTRE);
        button->setActionID(7);
        (parent ? parent : scene())->addChild(button);
        return button;
    }

    // One finger, id 0, in world coordinates.
    void press(const Point& at) {
        // The fixture owns this reference until lift releases it. Each press therefore needs its
        // lift before the next press, which would overwrite the pointer.
        finger = new Touch(0, at);
        director().dispatchTouch(InputEvent::TouchPhase::Began, finger);
    }
    void move(const Point& to) {
        // The touch is moved first, so listeners already read the new position when the event
        // arrives.
        finger->moveTo(to);
        director().dispatchTouch(InputEvent::TouchPhase::Moved, finger);
    }
    void lift(InputEvent::TouchPhase phase = InputEvent::TouchPhase::Ended) {
        director().dispatchTouch(phase, finger);
        // Only after the dispatch, as the listeners still use the touch while it ends.
        finger->release();
        finger = nullptr;
    }
    void tap(const Point& at) {
        press(at);
        lift();
    }

    std::vector<std::string> log;
    int touchesBelow = 0;
    Touch* finger = nullptr;
};

using Log = std::vector<std::string>;
// 10 right of and 10 above the centre, well within the picture, whereas the next point lies beyond
// even the widened touch area.
const Point INSIDE(210, 310);
const Point OUTSIDE(400, 600);

}  // namespace

TEST_F(ButtonTest, GesturesFireOnlyOnALiftInsideTheButton) {
    struct Case {
        const char* name;
        std::vector<Point> moves;
        InputEvent::TouchPhase end;
        Log expected;
    };
    // Crossing the edge of the touch area logs a change, moving on one side of it does not. In
    // "drag out and back" the step to (300, 300) is still outside, as the area ends at x 253, so
    // it adds nothing; the return to INSIDE selects again. The callback comes last, after
    // "unselected", and only for an Ended touch inside.
    const std::vector<Case> cases = {
        {"tap", {}, InputEvent::TouchPhase::Ended, {"selected", "unselected", "fired 7"}},
        {"move within", {Point(160, 280), Point(240, 320)}, InputEvent::TouchPhase::Ended,
         {"selected", "unselected", "fired 7"}},
        {"drag out and lift", {OUTSIDE}, InputEvent::TouchPhase::Ended, {"selected", "unselected"}},
        {"drag out and back", {OUTSIDE, Point(300, 300), INSIDE}, InputEvent::TouchPhase::Ended,
         {"selected", "unselected", "selected", "unselected", "fired 7"}},
        // A cancelled touch must not leave the button looking pressed.
        {"cancelled", {}, InputEvent::TouchPhase::Cancelled, {"selected", "unselected"}},
        {"cancelled outside", {OUTSIDE}, InputEvent::TouchPhase::Cancelled, {"selected", "unselected"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        RecordingButton* button = addRecordingButton();
        press(INSIDE);
        EXPECT_TRUE(button->isPressed());
        for (const Point& p : c.moves) move(p);
        lift(c.end);
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(button->isPressed());
        // Not reset between the cases, so it also shows that no earlier gesture got through.
        EXPECT_EQ(touchesBelow, 0);
        // Otherwise the next case would have two buttons on the same spot.
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, CallbackGetsTheButtonAndItsActionId) {
    std::vector<std::pair<EngineObject*, int>> calls;
    BaseButton* button = BaseButton::create([&](EngineObject* sender, int id) { calls.emplace_back(sender, id); });
    ASSERT_NE(button, nullptr);
    // The id is -1 until one is set.
    EXPECT_EQ(button->getActionID(), -1);
    button->setContentSize(BUTTON_SIZE);
    button->setPosition(CENTRE);
    button->setActionID(114);
    scene()->addChild(button);
    tap(INSIDE);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, button);
    EXPECT_EQ(calls[0].second, 114);
}

TEST_F(ButtonTest, WithCancelDisabledItFiresOnTouchDownAndTheLiftOnlyEndsThePress) {
    RecordingButton* button = addRecordingButton();
    button->setCancelEnabled(false);
    press(INSIDE);
    // The callback has run before the finger moves or lifts.
    EXPECT_EQ(log, (Log{"selected", "fired 7"}));
    // Leaving and coming back adds no entry in this mode; the final log has one "unselected", from
    // the lift.
    move(OUTSIDE);
    move(INSIDE);
    lift();
    EXPECT_EQ(log, (Log{"selected", "fired 7", "unselected"}));
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, TouchAreaReachesTheExtrasBeyondEachEdge) {
    struct Case {
        Point at;
        bool presses;
    };
    // Edges of the picture: x 150 and 250, y 275 and 325.
    const std::vector<Case> defaults = {
        {Point(147, 300), true},  {Point(146.5f, 300), false}, {Point(253, 300), true},
        {Point(253.5f, 300), false}, {Point(200, 272), true},  {Point(200, 271.5f), false},
        {Point(200, 328), true},  {Point(200, 328.5f), false}, {Point(147, 272), true},
    };
    RecordingButton* button = addRecordingButton();
    for (const Case& c : defaults) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        // Cleared for each point, so a log that is still empty after the tap means a miss.
        log.clear();
        tap(c.at);
        EXPECT_EQ(!log.empty(), c.presses);
    }

    // y grows upwards, so top widens the high end. The area becomes x 150 - 10 = 140 to 250 + 20 =
    // 270 and y 275 - 5 = 270 to 325 + 0 = 325, and the points below lie on or just past each
    // limit.
    button->setTouchExtra(10, 0, 20, 5);  // left, top, right, bottom
    EXPECT_EQ(button->getTouchExtraLeft(), 10);
    EXPECT_EQ(button->getTouchExtraTop(), 0);
    EXPECT_EQ(button->getTouchExtraRight(), 20);
    EXPECT_EQ(button->getTouchExtraBottom(), 5);
    const std::vector<Case> custom = {
        {Point(140, 300), true}, {Point(139, 300), false}, {Point(270, 300), true}, {Point(271, 300), false},
        {Point(200, 325), true}, {Point(200, 326), false}, {Point(200, 270), true}, {Point(200, 269), false},
    };
    for (const Case& c : custom) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        log.clear();
        tap(c.at);
        EXPECT_EQ(!log.empty(), c.presses);
    }
}

TEST_F(ButtonTest, ATouchOutsideIsNotClaimedAndReachesWhatLiesBelow) {
    addRecordingButton();
    tap(OUTSIDE);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(ButtonTest, HiddenOrPausedButtonsLetTouchesThrough) {
    SceneNode* parent = SceneNode::create();
    scene()->addChild(parent);
    RecordingButton* button = addRecordingButton(parent);

    button->setVisible(false);
    tap(INSIDE);
    button->setVisible(true);
    // The button's own flag is on again here; a hidden ancestor alone must be enough to make it
    // ignore touches.
    parent->setVisible(false);
    tap(INSIDE);
    parent->setVisible(true);
    button->pause();
    tap(INSIDE);

    EXPECT_TRUE(log.empty());
    // One for each of the three taps: hidden, hidden by its parent and paused.
    EXPECT_EQ(touchesBelow, 3);
    button->resume();
    // Shows that the earlier silence came from those states and not from a button that never
    // worked.
    tap(INSIDE);
    EXPECT_EQ(log.back(), "fired 7");
}

TEST_F(ButtonTest, ADisabledButtonSwallowsItsTouchesWithoutFeedback) {
    RecordingButton* button = addRecordingButton();
    // Unlike a hidden or paused button, a disabled one still claims the touch, so nothing below it
    // is pressed by mistake.
    button->setTouchEnabled(false);
    press(INSIDE);
    move(OUTSIDE);
    move(INSIDE);
    lift();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, DisablingAPressedButtonEndsThePressWithoutFiring) {
    RecordingButton* button = addRecordingButton();
    press(INSIDE);
    // Ends the press at once, without waiting for the finger. The lift that follows must add
    // neither a second "unselected" nor a callback, as the final log shows.
    button->setTouchEnabled(false);
    EXPECT_FALSE(button->isPressed());
    lift();
    EXPECT_EQ(log, (Log{"selected", "unselected"}));
}

TEST_F(ButtonTest, ASecondFingerDoesNotDisturbTheFirstOnesPress) {
    addRecordingButton();
    press(INSIDE);
    // Made by hand because the fixture keeps only one finger. It starts inside the button, at
    // (160, 290), and ends outside, so it would add entries if the button followed it.
    Touch* second = new Touch(1, Point(160, 290));
    director().dispatchTouch(InputEvent::TouchPhase::Began, second);
    second->moveTo(OUTSIDE);
    director().dispatchTouch(InputEvent::TouchPhase::Moved, second);
    director().dispatchTouch(InputEvent::TouchPhase::Ended, second);
    second->release();
    EXPECT_EQ(log, (Log{"selected"}));
    EXPECT_EQ(touchesBelow, 0);  // swallowed all the same
    // The first finger never moved from INSIDE, so its press completes as usual.
    lift();
    EXPECT_EQ(log, (Log{"selected", "unselected", "fired 7"}));
}

TEST_F(ButtonTest, ACallbackThatRemovesTheScreenDoesNotDestroyTheButtonUnderItsFeet) {
    bool destroyed = false;
    // Starts as true so that the test also fails if the callback never runs.
    bool destroyedDuringCallback = true;
    SceneNode* screen = SceneNode::create();
    scene()->addChild(screen);
    auto* button = new ProbeButton(&destroyed);
    button->init([&](EngineObject* sender, int) {
        // Drops the last owner in the scene graph while the button is still in the middle of
        // handling the touch.
        screen->removeFromParent();
        destroyedDuringCallback = destroyed;
        // Reads a member through the sender after the removal, which needs the button to be still
        // alive.
        EXPECT_EQ(static_cast<AbstractButton*>(sender)->getActionID(), -1);
    });
    button->autorelease();
    button->setContentSize(BUTTON_SIZE);
    button->setPosition(CENTRE);
    screen->addChild(button);
    // Lets go of the autorelease pool's reference. If that were still there, it would keep the
    // button alive through the callback and the test would prove nothing.
    step();  // nothing but the scene graph holds the button now

    tap(INSIDE);
    EXPECT_FALSE(destroyedDuringCallback);
    // Whatever kept the button alive during the callback has let go by the end of the tap, so it
    // is not leaked.
    EXPECT_TRUE(destroyed);
}

TEST_F(ButtonTest, AnEmptyCallbackIsReportedAndTapsStillWork) {
    // Must exist before the button is created, since the report comes from create.
    LogCapture capture;
    BaseButton* button = BaseButton::create(ButtonCallback());
    ASSERT_NE(button, nullptr);
    // Compares the whole list, so the report must come once and with no other. The button is
    // created all the same.
    EXPECT_EQ(capture.assertions(), (std::vector<std::string>{"E98987876655"}));
    button->setContentSize(BUTTON_SIZE);
    button->setPosition(CENTRE);
    scene()->addChild(button);
    tap(INSIDE);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, PopupButtonSwellsAndGlowsWhilePressed) {
    PopupButton* button = PopupButton::create("face.png", [](EngineObject*, int) {});
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), BUTTON_SIZE);
    EXPECT_EQ(button->getAnchorPoint(), Point(0.5f, 0.5f));
    Sprite* glow = button->getGlow();
    EXPECT_FALSE(glow->isVisible());
    EXPECT_EQ(glow->getBlendMode(), BlendMode::Additive);
    EXPECT_EQ(glow->getOpacity(), 150);
    // With its anchor at the corner, the face starts at the button's own origin and fills its
    // content area.
    EXPECT_EQ(button->getFace()->getAnchorPoint(), Point::kZero);
    button->setPosition(CENTRE);
    scene()->addChild(button);

    press(INSIDE);
    EXPECT_TRUE(glow->isVisible());
    // Long enough for the swelling to reach its end value.
    step(10);
    EXPECT_FLOAT_EQ(button->getScale(), 1.3f);
    // In and out faster than the animation: only the last one counts.
    move(OUTSIDE);
    // Shorter than the animation, so each change arrives while the one before is still running.
    step(2);
    move(INSIDE);
    step(2);
    lift();
    EXPECT_FALSE(glow->isVisible());
    // Each new animation replaces the last. If they piled up, several would pull at the scale at
    // once and it might not settle at 1.
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
    step(10);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(ButtonTest, PopupButtonFromAPictureAndFlipped) {
    Sprite* picture = Sprite::createWithSpriteFrameName("on.png");
    PopupButton* button = PopupButton::create(picture, [](EngineObject*, int) {});
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(40, 40));
    EXPECT_EQ(button->getFace()->getTexture(), picture->getTexture());
    // The button takes the texture from the picture but does not adopt the sprite itself as a
    // child.
    EXPECT_EQ(picture->getParent(), nullptr);
    button->setFlipX(true);
    EXPECT_TRUE(button->getFace()->isFlippedX());
    EXPECT_TRUE(button->getGlow()->isFlippedX());
    // The cast picks the Sprite overload, as a bare nullptr would fit the file name version as
    // well. A null picture gives no button.
    EXPECT_EQ(PopupButton::create(static_cast<Sprite*>(nullptr), [](EngineObject*, int) {}), nullptr);
}

TEST_F(ButtonTest, ToogleButtonFlipsOnCompletedTapsOnly) {
    std::vector<bool> statesSeen;
    // Declared ahead of create because the callback captures it by reference; it is assigned by
    // the time a tap runs the callback.
    ToogleButton* button = nullptr;
    button = ToogleButton::create("on.png", "off.png", "glow.png",
                                  [&](EngineObject*, int) { statesSeen.push_back(button->isTurnOn()); });
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(40, 40));
    // The glow is 52 wide over a 40 wide picture, so (40 - 52) / 2 = -6 centres it.
    EXPECT_EQ(button->getHighlight()->getPosition(), Point(-6, -6));
    EXPECT_FALSE(button->getHighlight()->isVisible());
    EXPECT_TRUE(button->isTurnOn());
    EXPECT_TRUE(button->getOnPicture()->isVisible());
    EXPECT_FALSE(button->getOffPicture()->isVisible());
    button->setPosition(CENTRE);
    scene()->addChild(button);

    press(CENTRE);
    EXPECT_TRUE(button->getHighlight()->isVisible());
    lift();
    EXPECT_EQ(statesSeen, (std::vector<bool>{false}));  // the callback reads the new state
    EXPECT_FALSE(button->getOnPicture()->isVisible());
    EXPECT_TRUE(button->getOffPicture()->isVisible());
    EXPECT_FALSE(button->getHighlight()->isVisible());

    // Sliding out, in and out again changes nothing: the picture keeps
    // telling the truth about the setting.
    press(CENTRE);
    move(OUTSIDE);
    move(CENTRE);
    move(OUTSIDE);
    lift();
    // Still off from the first tap: the finger was lifted outside, so the gesture did not count.
    EXPECT_FALSE(button->isTurnOn());
    EXPECT_FALSE(button->getHighlight()->isVisible());

    // This one also leaves the button but is lifted inside, so it counts as one tap and turns the
    // button on.
    press(CENTRE);
    move(OUTSIDE);
    move(CENTRE);
    lift();
    EXPECT_TRUE(button->isTurnOn());
    // Two entries for three gestures: the one that ended outside never reached the callback.
    EXPECT_EQ(statesSeen, (std::vector<bool>{false, true}));

    // Set directly, without a tap, the state and the picture shown must still agree.
    button->setTurnOnOff(false);
    EXPECT_FALSE(button->isTurnOn());
    EXPECT_TRUE(button->getOffPicture()->isVisible());
}
