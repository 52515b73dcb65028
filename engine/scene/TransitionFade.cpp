/*
 * Fades through a colour by laying a full-size cover over the scenes and animating the
 * transition's opacity, which the cover inherits. startEffects() hides the incoming scene and runs
 * one sequence: cover fades in, scenes are exchanged, cover fades out, finish(). The exchange
 * happens at full cover, so it is not seen.
 */
#include "engine/scene/TransitionFade.h"

#include <array>
#include <cstdint>

#include "engine/action/ActionHelpers.h"
#include "engine/action/CallFuncActions.h"
#include "engine/action/FadeActions.h"
#include "engine/action/Sequence.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace {
// A rectangle of one colour over the whole design area.
class ColorCover : public SceneNode {
public:
    static ColorCover* create(const Color3B& color) {
        return createAutoreleased<ColorCover>([&](ColorCover& cover) {
            if (!cover.init()) return false;
            cover.setColor(color);
            cover.setContentSize(Director::getInstance().getWinSize());
            return true;
        });
    }

    void draw(Renderer& renderer, const AffineTransform& transform) override {
        std::uint8_t alpha = getDisplayedOpacity();
        // Nothing to blend at the very start and end of the fade, so no command is queued.
        if (alpha == 0) return;
        const Size& size = getContentSize();
        std::array<Point, 4> corners{Point(0, 0), Point(size.width, 0), Point(size.width, size.height),
                                     Point(0, size.height)};
        const Color3B& c = getDisplayedColor();
        // Bytes become fractions: an alpha of 51 gives 0.2.
        Color4F color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha / 255.0f);
        // Corners, colour and transform are captured by value, so the command does not depend on
        // the locals of draw(). The renderer is captured by reference and must outlive the
        // command.
        renderer.addCustomCommand(getGlobalZOrder(), [&renderer, corners, color, transform] {
            renderer.drawPrimitives(PrimitiveMode::TriangleFan, corners.data(), corners.size(), color, transform);
        });
    }
};
}  // namespace

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color) {
    return createAutoreleased<TransitionFade>(
        [&](TransitionFade& t) { return t.initWithDuration(duration, incoming, color); });
}

bool TransitionFade::initWithDuration(float duration, Scene* incoming, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, incoming)) return false;
    ColorCover* cover = ColorCover::create(color);
    if (!cover) return false;
    addChild(cover);
    // The cover takes its opacity from the transition, so the fades can run
    // on the transition itself.
    setCascadeOpacityEnabled(true);
    // Starts clear, so the outgoing scene shows unchanged until the fade in begins.
    setOpacity(0);
    return true;
}

void TransitionFade::startEffects() {
    // TransitionScene::draw() puts the incoming scene on top, where it would hide the outgoing one
    // during the first half.
    inScene_->setVisible(false);
    // A duration of 1 gives 0.5 s to each fade; the two calls between and after them add no time
    // of their own.
    float half = duration_ / 2;
    runAction(Sequence::create({FadeIn::create(half), CallFunc::create([this] { showIncoming(); }),
                                FadeOut::create(half), CallFunc::create([this] { finish(); })}));
}

void TransitionFade::showIncoming() {
    // The outgoing scene stays hidden only until finish(), which makes both scenes visible again.
    outScene_->setVisible(false);
    inScene_->setVisible(true);
}
