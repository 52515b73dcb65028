/*
 * Carries two scenes through a change by forwarding the enter, exit, cleanup and draw calls of the
 * transition to them. finished_ decides the incoming scene's fate when the transition leaves: it
 * either stays on as the running scene or is exited and cleaned up too.
 */
#include "engine/scene/TransitionScene.h"

#include <initializer_list>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming) {
        logError("Transition: no incoming scene");
        return false;
    }
    // The outgoing scene is fixed here, not in onEnter(), so the transition should be started
    // while this scene is still running.
    Scene* running = Director::getInstance().getRunningScene();
    if (incoming == running) {
        logError("Transition: the incoming scene is already running");
        return false;
    }
    if (!Scene::init()) return false;
    inScene_ = incoming;
    // Without a running scene the transition comes out of an empty one.
    outScene_ = running ? running : Scene::create();
    duration_ = duration > 0 ? duration : 0;
    return outScene_.get() != nullptr;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    outScene_->onExitTransitionDidStart();
    // The incoming scene enters before the effects start, so they act on a scene that is already
    // active.
    inScene_->onEnter();
    startEffects();
}

void TransitionScene::onExit() {
    Scene::onExit();
    outScene_->onExit();
    // Cut short (another scene change, a reset), the incoming scene is
    // dropped as well.
    if (finished_) {
        inScene_->onEnterTransitionDidFinish();
    } else {
        inScene_->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (!Director::getInstance().isSendCleanupToScene()) return;
    outScene_->cleanup();
    // After a normal end the incoming scene lives on and must keep its actions and schedules.
    if (!finished_) inScene_->cleanup();
}

void TransitionScene::draw(Renderer& renderer, const AffineTransform& transform) {
    outScene_->visit(renderer, transform);
    inScene_->visit(renderer, transform);
}

void TransitionScene::finish() {
    // Set before replaceScene(), because onExit() and cleanup() read it when the transition is
    // replaced.
    finished_ = true;
    for (Scene* scene : {inScene_.get(), outScene_.get()}) {
        scene->setPosition(Point::kZero);
        scene->setVisible(true);
    }
    Director::getInstance().replaceScene(inScene_.get());
}
