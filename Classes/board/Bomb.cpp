#include "board/Bomb.h"

#include "board/ItemType.h"
#include "common/CircularShaker.h"
#include "engine/base/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"

IBombEventListener theNullBombEventListener;

namespace {
constexpr float kNotHeld = std::numeric_limits<float>::max();
constexpr float kPressedScale = 1.2f;
}  // namespace

Bomb* Bomb::getBomb() { return takeFromPool<Bomb>(1.0f, 0.3f); }

void Bomb::clearPool() { getPool<Bomb>().Clear(); }

Bomb::Bomb() = default;

Bomb::~Bomb() = default;

void Bomb::construct(float countdownValue, float shakeDelayValue) {
    Item::construct(ItemType::BOMB);
    countdown = countdownValue;
    shakeDelay = shakeDelayValue;
    elapsed = kNotHeld;
    bombListener = &theNullBombEventListener;
    // Jumps 5 to 6 points from the rest position, each leg in a few hundredths of a second.
    shaker = CircularShaker::create(5, 6, 300);
    shakeOffset = Point::kZero;
    shaking = false;
    scheduleUpdate();
}

void Bomb::dispose() {
    shaker = nullptr;
    shaking = false;
    Item::dispose();
}

void Bomb::update(float dt) {
    // The listener may take the bomb off the board, dropping its last reference.
    RefPtr<Bomb> keepAlive(this);
    if (elapsed < countdown) {
        elapsed += dt;
        if (elapsed >= countdown) {
            bombListener->onBombFinishCountDown(this);
        } else if (!shaking && shaker && elapsed >= shakeDelay) {
            shaker->play();
            shaking = true;
        }
    }
    idleTimer -= dt;
    if (idleTimer < 0) {
        idleTimer = 5 + 3 * randomFraction();
        if (skeleton) skeleton->setAnimation(0, "Normal", false);
    }
    moveWithShake(dt);
}

void Bomb::moveWithShake(float dt) {
    if (!shaking || !shaker) return;
    if (shaker->update(dt)) shaking = false;
    // Only the change since the last frame, so the bomb ends back in its cell.
    Point offset = shaker->getDeltaPosition();
    setPosition(getPosition() + offset - shakeOffset);
    shakeOffset = offset;
}

bool Bomb::canBeCutted() const { return true; }

bool Bomb::isBomb() const { return true; }

bool Bomb::isHeld() const { return elapsed != kNotHeld; }

void Bomb::returnToPool() { giveBackToPool(this); }

void Bomb::onPressed(Item* /*item*/) {
    elapsed = 0;
    setScale(kPressedScale);
}

void Bomb::onReleased() {
    elapsed = kNotHeld;
    // The shake plays out its leg and settles back on the cell.
    if (shaking && shaker) shaker->stop(false);
    setScale(1);
    Item::onReleased();
}

void Bomb::setEventListener(IBombEventListener* listener) {
    bombListener = listener ? listener : &theNullBombEventListener;
}
