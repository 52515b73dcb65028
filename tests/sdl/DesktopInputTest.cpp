/*
 * Tests that desktop input reaches the game the same way whichever road it takes: SDL events
 * through SdlEventTranslator, a text script through InputScriptPlayer, or touches handed straight
 * to the Director. The first two feed a DesktopInput, and listeners on the scene write what
 * arrives into an InputLog whose lines are compared as text. Frames matter, so the tests that
 * replay a drag set the input's frame, feed its events and only then step the engine. Further
 * tests cover the window's life cycle, clicks in windows with bars, fullscreen keys and the script
 * format itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/sdl/DesktopInput.h"
#include "engine/sdl/InputScript.h"
#include "engine/sdl/InputScriptPlayer.h"
#include "engine/sdl/SdlEventTranslator.h"
#include "support/EngineFixture.h"

namespace {
// What a scene's listeners saw, one line per call, with the frame it came in.
class InputLog {
public:
    // Frames count from here.
    void restart() {
        lines.clear();
        // The director's count runs on, so lines are numbered from this point; that lets two runs
        // within one test be compared.
        firstFrame_ = Director::getInstance().getTotalFrames();
    }

    // Call once per log: each call adds new listeners, and they keep a pointer to this log, which
    // must outlive their use.
    void attach(SceneNode* node) {
        restart();
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* t, InputEvent*) {
            add("began", t);
            // Claims the touch, so its moves and its end or cancel are reported here too.
            return true;
        };
        touches->onTouchMoved = [this](Touch* t, InputEvent*) { add("moved", t); };
        touches->onTouchEnded = [this](Touch* t, InputEvent*) { add("ended", t); };
        touches->onTouchCancelled = [this](Touch* t, InputEvent*) { add("cancelled", t); };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, node);

        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, InputEvent*) { addKey("pressed", k); };
        keys->onKeyReleased = [this](KeyCode k, InputEvent*) { addKey("released", k); };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, node);
    }

    std::vector<std::string> lines;

private:
    std::uint64_t firstFrame_ = 0;

    unsigned long long frame() const { return Director::getInstance().getTotalFrames() - firstFrame_; }

    void add(const char* phase, Touch* t) {
        char line[96];
        // Two decimals keep the half point of 120.5 visible, as 120.50, while tiny float
        // differences do not spoil the comparison of texts.
        std::snprintf(line, sizeof line, "frame %llu %s touch %d at %.2f %.2f",
                      frame(), phase, t->getID(),
                      t->getLocation().x, t->getLocation().y);
        lines.push_back(line);
    }
    void addKey(const char* phase, KeyCode key) {
        // The key goes in as its number, the form scripts use too: KeyCode::Back is 6.
        lines.push_back("frame " + std::to_string(frame()) + " " + phase + " key " +
                        std::to_string(static_cast<int>(key)));
    }
};

// The defaults describe the left button of an ordinary mouse; pass SDL_TOUCH_MOUSEID as which for
// a click that SDL makes up from a finger. Fields not set here stay zero.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// x and y run from 0 to 1 across the window with y down, as SDL reports fingers, not in pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

// A drag from (120.5, 300) to (140, 310) over four frames, and the back key.
const char* const kDragScript =
    "0 down 120.5 300\n"
    "1 move 130 300\n"
    "2 move 140 310\n"
    "3 up 140 310\n"
    "5 key 6\n";

class DesktopInputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        log_.attach(scene());
    }

    // The same drag and key handed straight to the director, frame by frame.
    std::vector<std::string> directInjection() {
        // The touch is made here with one reference, which is released once the Ended dispatch is
        // done.
        auto* touch = new Touch(0, Point(120.5f, 300));
        director().dispatchTouch(InputEvent::TouchPhase::Began, touch);
        step();
        touch->moveTo(Point(130, 300));
        director().dispatchTouch(InputEvent::TouchPhase::Moved, touch);
        step();
        touch->moveTo(Point(140, 310));
        director().dispatchTouch(InputEvent::TouchPhase::Moved, touch);
        step();
        touch->moveTo(Point(140, 310));
        director().dispatchTouch(InputEvent::TouchPhase::Ended, touch);
        touch->release();
        // Two steps carry the run from frame 3 to frame 5, where the script has its key.
        step(2);
        // One key line in a script stands for a press and a release in the same frame.
        director().dispatchKey(KeyCode::Back, true);
        director().dispatchKey(KeyCode::Back, false);
        step();
        return log_.lines;
    }

    InputLog log_;
};
}  // namespace

TEST_F(DesktopInputTest, ScriptReplaysExactlyAsDirectInjection) {
    ReadResult<std::vector<InputScriptEvent>> events = InputScript::parse(kDragScript);
    ASSERT_TRUE(events) << events.getError();
    InputScriptPlayer player(events.getValue());
    DesktopInput input;
    // Frames 0 to 5 take in the script's last event, so the player must be finished after the
    // loop.
    for (std::uint64_t frame = 0; frame < 6; ++frame) {
        input.setFrame(frame);
        player.playUntil(frame, input);
        step();
    }
    EXPECT_TRUE(player.isFinished());
    std::vector<std::string> replayed = log_.lines;

    log_.restart();
    EXPECT_EQ(replayed, directInjection());
}

TEST_F(DesktopInputTest, MouseEventsBecomeTouchZeroInDesignPointsAndRecordAsTheScript) {
    DesktopInput input;
    std::string recorded;
    // The observer hears each event in the script's form, with the frame last set, so the mouse
    // run writes its own script.
    input.setObserver([&](const InputScriptEvent& e) { recorded += InputScript::format(e) + "\n"; });
    SdlEventTranslator translator(input);
    // Output pixels have y down: design y 300 of the 960-high frame is pixel 660.
    const std::vector<std::vector<SDL_Event>> frames = {
        {mouseMotion(5, 5, 0), mouseButton(SDL_MOUSEBUTTONDOWN, 120, 660, SDL_BUTTON_RIGHT),
         mouseButton(SDL_MOUSEBUTTONDOWN, 120, 660, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
        {},
        {},
        {},
        {},
        {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE)},
    };
    // The events already in frame 0 (a hover, a right click, a finger's made-up click) come before
    // the real press and must leave no trace in the log or the record.
    std::vector<std::vector<SDL_Event>> drag = frames;
    drag[0].push_back(mouseButton(SDL_MOUSEBUTTONDOWN, 120, 660));
    drag[1].push_back(mouseMotion(130, 660, SDL_BUTTON_LMASK));
    drag[2].push_back(mouseMotion(140, 650, SDL_BUTTON_LMASK));
    drag[3].push_back(mouseButton(SDL_MOUSEBUTTONUP, 140, 650));
    for (std::size_t frame = 0; frame < drag.size(); ++frame) {
        input.setFrame(frame);
        for (const SDL_Event& e : drag[frame]) translator.handle(e);
        step();
    }
    std::vector<std::string> fromMouse = log_.lines;
    EXPECT_EQ(recorded, "0 down 120 300\n1 move 130 300\n2 move 140 310\n3 up 140 310\n5 key 6\n");

    // The mouse lands on whole pixels; the direct drag starts half a point off.
    log_.restart();
    std::vector<std::string> direct = directInjection();
    ASSERT_EQ(fromMouse.size(), direct.size());
    direct[0] = "frame 0 began touch 0 at 120.00 300.00";
    EXPECT_EQ(fromMouse, direct);
}

TEST_F(DesktopInputTest, FingersGetTheLowestFreeIdsSoALoneFingerIsTouchZero) {
    DesktopInput input;
    SdlEventTranslator translator(input);
    // Half of 540 by 960 is 270, 480. For finger 902 y is turned over: 0.25 * 540 = 135 and (1 -
    // 0.75) * 960 = 240.
    translator.handle(finger(SDL_FINGERDOWN, 901, 0.5f, 0.5f));
    translator.handle(finger(SDL_FINGERDOWN, 902, 0.25f, 0.75f));
    translator.handle(finger(SDL_FINGERUP, 901, 0.5f, 0.5f));
    // Finger 901 has lifted, so 903 takes over id 0 while 902 still holds 1.
    translator.handle(finger(SDL_FINGERDOWN, 903, 0.5f, 0.25f));
    translator.handle(finger(SDL_FINGERUP, 902, 0.25f, 0.75f));
    translator.handle(finger(SDL_FINGERUP, 903, 0.5f, 0.25f));
    // A finger that comes while the mouse holds touch 0 takes the next id.
    translator.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 950));
    translator.handle(finger(SDL_FINGERDOWN, 904, 0.5f, 0.5f));
    EXPECT_EQ(log_.lines, (std::vector<std::string>{
                              "frame 0 began touch 0 at 270.00 480.00",
                              "frame 0 began touch 1 at 135.00 240.00",
                              "frame 0 ended touch 0 at 270.00 480.00",
                              "frame 0 began touch 0 at 270.00 720.00",
                              "frame 0 ended touch 1 at 135.00 240.00",
                              "frame 0 ended touch 0 at 270.00 720.00",
                              "frame 0 began touch 0 at 10.00 10.00",
                              "frame 0 began touch 1 at 270.00 480.00",
                          }));
}

TEST_F(DesktopInputTest, FocusAndMinimiseDriveTheLifeCycleOnceEachWay) {
    DesktopInput input;
    SdlEventTranslator translator(input);
    int background = 0, foreground = 0;
    translator.setLifeCycle([&] { ++background; }, [&] { ++foreground; });

    // The translator starts in the foreground, so gaining focus now is no change and must not call
    // the foreground handler.
    translator.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    translator.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 950));
    // Losing focus and being minimised are both reasons for the background, but the second finds
    // the translator there already, so the count stays 1.
    translator.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    translator.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(background, 1);
    EXPECT_EQ(foreground, 0);
    EXPECT_TRUE(translator.isInBackground());
    EXPECT_FALSE(input.isTouchDown(0)) << "a touch held while the focus goes is cancelled";
    EXPECT_EQ(log_.lines.back(), "frame 0 cancelled touch 0 at 10.00 10.00");

    // Likewise on the way back, restoring and focus together make one call.
    translator.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    translator.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(background, 1);
    EXPECT_EQ(foreground, 1);
    EXPECT_FALSE(translator.isQuitRequested());
    translator.handle(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(translator.isQuitRequested());
}

// The desktop's view (393 × 700, the design filling it) in a window of
// another shape, on a display of two pixels to the point or one.
TEST_F(DesktopInputTest, ClicksLandOnWhatTheyShowAtAnyWindowSize) {
    director().setFrameSize(Size(393, 700));
    director().setDesignResolutionSize(540, 960, ResolutionPolicy::NoBorder);
    SceneNode* button = SceneNode::create();
    button->setContentSize(Size(80, 80));
    button->setAnchorPoint(Point(0.5f, 0.5f));
    button->setPosition(100, 850);
    scene()->addChild(button);
    int hits = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // The button keeps a click it claims; one outside returns false and passes on to the log's
    // listener, which the check of the bar reads.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&](Touch* t, InputEvent*) {
        bool inside = button->getBoundingBox().containsPoint(t->getLocation());
        hits += inside;
        return inside;
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, button);

    struct WindowCase {
        Size points;
        float pixelsPerPoint;
    };
    for (const WindowCase& w : {WindowCase{{1000, 700}, 1}, WindowCase{{393, 1200}, 1}, WindowCase{{900, 600}, 2}}) {
        DesktopInput input;
        SdlEventTranslator translator(input);
        translator.setPixelScale(w.pixelsPerPoint, w.pixelsPerPoint);
        // Output size is in pixels: 900 x 600 points at two pixels each make 1800 x 1200.
        director().setOutputSize(Size(w.points.width * w.pixelsPerPoint, w.points.height * w.pixelsPerPoint));
        Point pixel = director().getViewport().designToOutput(button->getPosition());
        // Mouse events come in window points, so the pixel is scaled back down. The cast drops
        // less than one point, far less than the button's half width.
        int x = static_cast<int>(pixel.x / w.pixelsPerPoint), y = static_cast<int>(pixel.y / w.pixelsPerPoint);
        int before = hits;
        translator.handle(mouseButton(SDL_MOUSEBUTTONDOWN, x, y));
        translator.handle(mouseButton(SDL_MOUSEBUTTONUP, x, y));
        EXPECT_EQ(hits, before + 1) << w.points.width << " x " << w.points.height;
        // A click in the bar left of the picture is left of the design.
        const Rect& picture = director().getViewport().getPictureRect();
        // The 393 x 1200 window has its bars above and below, so there is nothing to click at the
        // left.
        if (picture.origin.x < 2) continue;
        translator.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1, y));
        EXPECT_EQ(hits, before + 1);
        EXPECT_EQ(log_.lines.back().rfind("frame 0 began touch 0 at -", 0), 0u) << log_.lines.back();
        translator.handle(mouseButton(SDL_MOUSEBUTTONUP, 1, y));
    }
}

TEST_F(DesktopInputTest, FullscreenKeysAndWindowChangesGoToTheWindowNotTheGame) {
    DesktopInput input;
    SdlEventTranslator translator(input);
    int toggles = 0, resizes = 0;
    translator.setWindowHandlers([&] { ++resizes; }, [&] { ++toggles; });
    SDL_Event altEnter = key(SDL_KEYDOWN, SDLK_RETURN);
    altEnter.key.keysym.mod = KMOD_LALT;
    SDL_Event repeated = key(SDL_KEYDOWN, SDLK_F11);
    repeated.key.repeat = 1;
    // Two of the five toggle: F11 going down and Alt with Enter. The F11 release, the repeat from
    // a held key and a plain Enter do not.
    for (const SDL_Event& e : {key(SDL_KEYDOWN, SDLK_F11), key(SDL_KEYUP, SDLK_F11), altEnter, repeated,
                               key(SDL_KEYDOWN, SDLK_RETURN)})
        translator.handle(e);
    EXPECT_EQ(toggles, 2);
    EXPECT_TRUE(log_.lines.empty());

    director().setSkipUnchangedFrames(true);
    // Lets the scene settle, so that further steps draw nothing unless something asks for it.
    step(2);
    std::size_t drawn = counts().getLastFrame().frames;
    translator.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(resizes, 1);
    step();
    EXPECT_EQ(counts().getLastFrame().frames, drawn + 1) << "a window that changed is drawn again";
    translator.handle(windowEvent(SDL_WINDOWEVENT_EXPOSED));
    // Of the two steps after the exposure only one draws; the other finds nothing changed.
    step(2);
    EXPECT_EQ(counts().getLastFrame().frames, drawn + 2);
}

TEST(SdlEventTranslatorKeys, MapsTheKeysTheGameKnows) {
    // Two SDL keys may share one code, as Escape and the AC back key do; keys with no meaning for
    // the game give None.
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_ESCAPE, KeyCode::Back},    {SDLK_AC_BACK, KeyCode::Back}, {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_MENU, KeyCode::Menu},      {SDLK_HOME, KeyCode::Home},    {SDLK_AC_HOME, KeyCode::Home},
        {SDLK_a, KeyCode::None},         {SDLK_RETURN, KeyCode::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SdlEventTranslator::keyCodeFor(c.first), c.second) << SDL_GetKeyName(c.first);
}

TEST(InputScriptFormat, RejectsMalformedLinesNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"x down 1 2", "line 1: expected"},
        {"# comment\n3 jump 1 2", "line 2: unknown kind \"jump\""},
        {"3 down 1", "line 1: down needs x and y"},
        {"5 key 0", "line 1: key needs a positive key code"},
        {"5 up 1 2 -1", "line 1: touch id must not be negative"},
        {"5 move 1 2 3 4", "line 1: unexpected \"4\""},
        {"5 down 1 2\n4 up 1 2", "line 2: frame 4 comes after frame 5"},
    };
    for (const auto& c : cases) {
        ReadResult<std::vector<InputScriptEvent>> events = InputScript::parse(c.first);
        EXPECT_FALSE(events) << c.first;
        EXPECT_EQ(events.getError().rfind(c.second, 0), 0u) << c.first << " gave: " << events.getError();
    }
}

TEST(InputScriptFormat, FormatReadsBackAsTheSameEvents) {
    // Six lines give five events, as the comment makes none. The optional last number is the touch
    // id, 0 when left out.
    const char* text =
        "# a finger and the mouse\n"
        "0 down 0.1 299.75\n"
        "0 down 12 40 2\n"
        "7 cancel 12 40 2\n"
        "9 up 1e+03 -3.5\n"
        "20 key 18\n";
    ReadResult<std::vector<InputScriptEvent>> parsed = InputScript::parse(text);
    ASSERT_TRUE(parsed) << parsed.getError();
    const std::vector<InputScriptEvent>& events = parsed.getValue();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[1].touchId, 2);
    EXPECT_EQ(events[4].key, KeyCode::Home);
    std::string formatted;
    for (const auto& e : events) formatted += InputScript::format(e) + "\n";
    ReadResult<std::vector<InputScriptEvent>> again = InputScript::parse(formatted);
    ASSERT_TRUE(again) << again.getError();
    // The events are compared, not the texts, because a number such as 1e+03 may be written back
    // in another form.
    EXPECT_EQ(again.getValue(), events);
    EXPECT_EQ(InputScript::format(events[0]), "0 down 0.1 299.75");
}
