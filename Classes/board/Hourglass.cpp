/*
 * Runs a countdown inside a board item and shows the seconds left on it. update() spends the frame
 * time and, on reaching 0, tells the listener. Each change of the clock goes through
 * setLifeTime(), which keeps the number, the red blinking and the ticking sound in line with it.
 * The sound does not end with the item by itself, so its id is kept in tickSoundId and
 * stopTickSound() is called on the ways out of play.
 */
#include "board/Hourglass.h"

#include "board/ItemType.h"
#include "common/GameSound.h"
#include "common/StringHelper.h"
#include "engine/action/Blink.h"
#include "engine/action/RepeatForever.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/skeleton/SkeletonAnimation.h"

IHourglassEventListener theNullHourglassEventListener;

namespace {
constexpr int kBlinkActionTag = 0;
constexpr int kFrameZOrder = 19;
constexpr int kLabelZOrder = 20;
constexpr int kNoSound = -1;
const char* const kTickSound = "sounds/ticktak.mp3";
}  // namespace

Hourglass* Hourglass::getHourglass(float lifeTime, float warningTime) {
    return takeFromPool<Hourglass>(lifeTime, warningTime);
}

void Hourglass::clearPool() { getPool<Hourglass>().Clear(); }

Hourglass::Hourglass() = default;

Hourglass::~Hourglass() { stopTickSound(); }

void Hourglass::construct(float lifeTimeValue, float warningTimeValue) {
    Item::construct(ItemType::HOURGLASS);
    if (Sprite* frame = Sprite::createWithSpriteFrameName("KhungDongHo.png")) {
        frame->setPosition(16, 18);
        addChild(frame, kFrameZOrder, kFrameTag);
    }
    if (Label* label = Label::createWithTTF("", "fonts/Marker Felt.ttf", 18, Size::kZero, TextHAlignment::Center,
                                            TextVAlignment::Center)) {
        label->setColor(Color3B::kGray);
        label->setPosition(17, 18);
        addChild(label, kLabelZOrder, kLabelTag);
    }
    // Both fields must be set before setLifeTime(), which compares against them; a recycled
    // hourglass could otherwise begin with its last warning still on.
    warningTime = warningTimeValue;
    warning = false;
    // Before the life is set, which may start the sound at once.
    stopTickSound();
    setLifeTime(lifeTimeValue);
    setEventListener(nullptr);
}

void Hourglass::dispose() {
    // A reused hourglass must not tick on; the frame and number go with the other children.
    stopTickSound();
    Item::dispose();
}

void Hourglass::update(float dt) {
    if (lifeTime <= 0) return;
    // A step as long as the rest of the life counts as running out: with 0.01 left and a dt of
    // 0.016 the life becomes exactly 0, and the check above keeps later frames from reporting
    // again.
    if (lifeTime > dt) {
        setLifeTime(lifeTime - dt);
        return;
    }
    setLifeTime(0);
    // Last: the listener may take the hourglass off the board.
    hourglassListener->onHourglassExpired(this);
}

bool Hourglass::isHourglass() const { return true; }

void Hourglass::setPaused(bool paused) {
    Item::setPaused(paused);
    if (Label* label = getLabel()) {
        if (paused)
            label->pause();
        else
            label->resume();
    }
}

void Hourglass::returnToPool() { giveBackToPool(this); }

void Hourglass::onExploded() {
    // The sound first: the listener may let go of the hourglass.
    stopTickSound();
    hourglassListener->onHourglassCancelled(this);
}

void Hourglass::onFired() {
    Item::onFired();
    onStop();
}

void Hourglass::onStop() {
    if (TrackEntry* sand = skeleton ? skeleton->getCurrent(0) : nullptr) {
        // Time 0 at speed 0 holds the sand at the start of its animation.
        sand->setTrackTime(0);
        sand->setTimeScale(0);
    }
    if (Label* label = getLabel()) {
        label->stopActionByTag(kBlinkActionTag);
        // Blinking works by hiding the label, so a blink stopped halfway could leave the number
        // invisible.
        label->setVisible(true);
    }
    stopTickSound();
}

float Hourglass::getLifeTime() const { return lifeTime; }

void Hourglass::setLifeTime(float value) {
    lifeTime = value;
    // Rounded to the nearest second: 4.6 left reads 5, and 0.4 left already reads 0 while the
    // clock still runs.
    if (Label* label = getLabel()) label->setString(getString("%.0f", lifeTime));
    if (warning && lifeTime > warningTime) {
        // Given time back: the warning is over until the next time it runs low.
        stopBlinking(Color3B::kGray);
        warning = false;
        stopTickSound();
    } else if (!warning && lifeTime <= warningTime) {
        // With a warning time of 5, going from 5.01 to 4.99 lands here once; the warning flag
        // keeps the following frames out.
        startWarning();
    }
    // Run out, even in one step from above the warning: steady red.
    if (warning && lifeTime <= 0) stopBlinking(Color3B::kRed);
}

bool Hourglass::isExpired() const { return lifeTime <= 0; }

void Hourglass::setEventListener(IHourglassEventListener* listener) {
    hourglassListener = listener ? listener : &theNullHourglassEventListener;
}

Label* Hourglass::getLabel() const { return dynamic_cast<Label*>(getChildByTag(kLabelTag)); }

void Hourglass::startWarning() {
    warning = true;
    if (Label* label = getLabel()) {
        label->setColor(Color3B::kRed);
        // Three blinks a second until stopped; the tag is how stopBlinking() and onStop() find the
        // action.
        Action* blink = RepeatForever::create(Blink::create(1, 3));
        if (blink) {
            blink->setTag(kBlinkActionTag);
            label->runAction(blink);
        }
    }
    // With sound off the id stays kNoSound, and stopTickSound() then has nothing to stop.
    if (GameSound::isOn()) tickSoundId = static_cast<int>(GameSound::playEffect(kTickSound));
}

void Hourglass::stopBlinking(const Color3B& color) {
    Label* label = getLabel();
    if (!label) return;
    label->stopActionByTag(kBlinkActionTag);
    label->setColor(color);
    label->setVisible(true);
}

void Hourglass::stopTickSound() {
    if (tickSoundId == kNoSound) return;
    AudioEngine::getInstance().stopEffect(static_cast<unsigned int>(tickSoundId));
    tickSoundId = kNoSound;
}
