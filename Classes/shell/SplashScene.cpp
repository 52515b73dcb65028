/*
 * Shows a logo animation on a white backdrop and then fades to the title screen. init() sets the
 * countdown and asks for frame updates; update() runs the countdown down and makes the one change
 * of scene.
 */
#include "shell/SplashScene.h"

#include "common/MySkeletonAnimation.h"
#include "common/RectangleNode.h"
#include "common/SceneFactory.h"
#include "engine/base/CreateAutoreleased.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "shell/MainMenuScene.h"

namespace {
// Added to the full width and height, so the backdrop reaches 75 units past each edge.
constexpr float kBackdropMargin = 150;
}  // namespace

Scene* SplashScene::createScene() { return wrapInScene(create()); }

SplashScene* SplashScene::create() {
    return createAutoreleased<SplashScene>([](SplashScene& layer) { return layer.init(); });
}

bool SplashScene::init() {
    if (!Layer::init()) return false;
    secondsLeft_ = kShowSeconds;
    const Director& director = Director::getInstance();
    const Size visible = director.getVisibleSize();
    const Point origin = director.getVisibleOrigin();

    if (RectangleNode* backdrop = RectangleNode::create(true)) {
        backdrop->setContentSize(Size(visible.width + kBackdropMargin, visible.height + kBackdropMargin));
        backdrop->setColor(Color3B::kWhite);
        backdrop->setAnchorPoint(Point(0.5f, 0.5f));
        backdrop->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(backdrop);
    }
    // The logo leaves by itself once its animation is over; the wait and the
    // animation together outlast the two seconds and the fade's first half.
    MySkeletonAnimation* logo =
        MySkeletonAnimation::createWithFile("spines/LoGoTolmarHD.json", "spines/LoGoTolmarHD.atlas", 1);
    logo->setPosition(visible.width / 2, visible.height / 2 - 50);
    logo->setScale(1.5f);
    // Plays once, starting after half a second.
    logo->addAnimation(0, "animation", false, 0.5f);
    addChild(logo);
    scheduleUpdate();
    return true;
}

void SplashScene::update(float dt) {
    secondsLeft_ -= dt;
    // Time is counted in frame lengths, so the change comes on the first frame that takes the
    // total past two seconds; exactly zero still waits.
    if (secondsLeft_ >= 0) return;
    // Stopped before the fade starts, since this layer may still be updated during it and would
    // otherwise ask for a second title screen.
    unscheduleUpdate();
    fadeToScene(MainMenuScene::createScene());
}
