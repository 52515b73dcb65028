/*
 * Slides two scenes sideways as one strip. A single eased action on the transition feeds its
 * progress to a function that places both scenes, and finish() follows in the same sequence. The
 * left and right variants differ only in the sign from entrySide().
 */
#include "engine/scene/TransitionSlideIn.h"

#include <functional>
#include <utility>

#include "engine/action/ActionHelpers.h"
#include "engine/action/CallFuncActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"

namespace {
// Hands its progress to a function. The slide runs it on the transition
// rather than moving the scenes with their own actions, which a pause or a
// stop on a scene could hold up.
class SlideProgress : public ActionInterval {
public:
    static SlideProgress* create(float duration, std::function<void(float)> place) {
        return createAutoreleased<SlideProgress>([&](SlideProgress& a) {
            a.place_ = std::move(place);
            return a.initWithDuration(duration);
        });
    }
    // The clone gets a copy of the function, which still places the same scenes.
    SlideProgress* clone() const override { return create(duration_, place_); }
    SlideProgress* reverse() const override { return noReverse("SlideProgress"); }
    void update(float progress) override { place_(progress); }

private:
    std::function<void(float)> place_;
};

constexpr float kSlideEaseRate = 2;

template <typename T>
T* createSlide(float duration, Scene* incoming) {
    return createAutoreleased<T>([&](T& t) { return t.initWithDuration(duration, incoming); });
}
}  // namespace

void TransitionSlideIn::startEffects() {
    // With a width of 800, entering from the left gives -800. At progress 0.25 the incoming scene
    // is at -600 and the outgoing one at 200, always one width apart.
    float offset = Director::getInstance().getWinSize().width * entrySide();
    auto place = [this, offset](float progress) {
        inScene_->setPositionX(offset * (1 - progress));
        outScene_->setPositionX(-offset * progress);
    };
    // Moves the incoming scene outside before the action's first step; otherwise it could be drawn
    // at its old position, over the outgoing scene.
    place(0);
    // The easing wraps only the slide, so finish() runs once the scenes have reached their final
    // places.
    runAction(Sequence::create(EaseOut::create(SlideProgress::create(duration_, place), kSlideEaseRate),
                               CallFunc::create([this] { finish(); })));
}

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* incoming) {
    return createSlide<TransitionSlideInL>(duration, incoming);
}

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* incoming) {
    return createSlide<TransitionSlideInR>(duration, incoming);
}
