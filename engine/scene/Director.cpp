/*
 * Drives each frame from step: a waiting scene is swapped in, the scheduler and actions advance,
 * the running scene is visited into the renderer, and the result is submitted or discarded before
 * the autorelease pool is drained. The director holds one reference each to the running and the
 * waiting scene, and setNextScene passes the second on as the first. Changes to the frame or
 * design size go through updateFrameInfo, which works out scale, bars and visible area together.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/base/EngineObject.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

Director& Director::getInstance() {
    static Director director;
    return director;
}

Director::Director() {
    // Actions advance inside scheduler_.update, which is why step does not call the action manager
    // itself.
    scheduler_.addFrameHook([this](float dt) { actionManager_.update(dt); });
    updateFrameInfo();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logError("Director::runWithScene: null scene");
        return;
    }
    // This and replaceScene hand over to each other on opposite conditions, so the calls cannot
    // loop.
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Set before the enter calls, so a scene that asks for a replacement from within them has it
    // queued.
    runningScene_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logError("Director::replaceScene: null scene");
        return;
    }
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    if (scene == nextScene_) return;
    scene->retain();
    // A scene still waiting is dropped without having been entered.
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
    sendCleanupToScene_ = true;
}

void Director::setNextScene() {
    if (!nextScene_) return;
    // Read before the release below, which may destroy the running scene.
    bool runningIsTransition = runningScene_ && runningScene_->isTransition();
    bool nextIsTransition = nextScene_->isTransition();
    // A transition takes over the outgoing scene's exit calls itself.
    if (!nextIsTransition && runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        if (sendCleanupToScene_) runningScene_->cleanup();
    }
    if (runningScene_) runningScene_->release();
    // Takes over the reference from replaceScene, so there is no retain. The waiting slot is
    // emptied before the enter calls, so a scene requested during them is kept for later.
    runningScene_ = nextScene_;
    nextScene_ = nullptr;
    // A scene that follows a transition gets no enter calls here.
    if (!runningIsTransition) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

void Director::setFrameSize(const Size& pixels) {
    frameSize_ = pixels;
    // Starts from the requested size, because the policy may have changed a side of designSize_
    // for the old frame.
    setDesignResolutionSize(requestedDesignSize_.width, requestedDesignSize_.height, policy_);
    setOutputSize(pixels);
}

void Director::setOutputSize(const Size& pixels) {
    viewport_.setOutputSize(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
}

Size Director::getOutputSize() const {
    const FrameInfo& frame = viewport_.getFrameInfo();
    return Size(static_cast<float>(frame.outputWidth), static_cast<float>(frame.outputHeight));
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Both sides are divisors in updateFrameInfo.
    if (width <= 0 || height <= 0) {
        logError("Director: design size %gx%g ignored", width, height);
        return;
    }
    requestedDesignSize_ = Size(width, height);
    designSize_ = requestedDesignSize_;
    policy_ = policy;
    updateFrameInfo();
}

void Director::updateFrameInfo() {
    float fw = frameSize_.width, fh = frameSize_.height;
    float sx = fw / designSize_.width, sy = fh / designSize_.height;
    switch (policy_) {
        // For a 540x960 design in a 1080x1440 frame the scales are 2 and 1.5. NoBorder takes 2 and
        // overflows the height; ShowAll takes 1.5, giving a picture 810 wide with bars of 135.
        case ResolutionPolicy::NoBorder: sx = sy = std::max(sx, sy); break;
        case ResolutionPolicy::ShowAll: sx = sy = std::min(sx, sy); break;
        // The height sets the scale and the design width follows the frame: in the same example
        // 1080 / 1.5 gives 720. FixedWidth does the reverse.
        case ResolutionPolicy::FixedHeight:
            sx = sy;
            designSize_.width = std::ceil(fw / sx);
            break;
        case ResolutionPolicy::FixedWidth:
            sy = sx;
            designSize_.height = std::ceil(fh / sy);
            break;
    }
    float viewportW = designSize_.width * sx, viewportH = designSize_.height * sy;
    FrameInfo view;
    view.outputWidth = static_cast<int>(fw);
    view.outputHeight = static_cast<int>(fh);
    view.scaleX = sx;
    view.scaleY = sy;
    view.viewportX = (fw - viewportW) / 2;
    view.viewportY = (fh - viewportH) / 2;
    // The design area is centred in the frame; the policy's bars stay clear.
    view.clipX = std::max(0, static_cast<int>(std::lround(view.viewportX)));
    // An overflowing side has a negative offset, -240 for NoBorder above, and is clipped at the
    // frame's edge instead.
    view.clipY = std::max(0, static_cast<int>(std::lround(view.viewportY)));
    view.clipWidth = view.outputWidth - 2 * view.clipX;
    view.clipHeight = view.outputHeight - 2 * view.clipY;
    viewport_.setView(view);
    if (policy_ == ResolutionPolicy::NoBorder) {
        // Only part of the design fits the frame: in that example 540x720, starting at (0, 120).
        visibleSize_ = Size(fw / sx, fh / sy);
        visibleOrigin_ = Point((designSize_.width - visibleSize_.width) / 2,
                               (designSize_.height - visibleSize_.height) / 2);
    } else {
        visibleSize_ = designSize_;
        visibleOrigin_ = Point::kZero;
    }
}

void Director::step(float dt) {
    if (!animating_) return;
    if (nextScene_) setNextScene();
    scheduler_.update(dt);
    // Catches a scene requested during the update, so that this frame already draws it.
    if (nextScene_) setNextScene();

    drawScene();
    ++totalFrames_;
    totalTime_ += dt;
}

void Director::redrawIfNeeded() {
    if (!needsRedraw_ || !runningScene_) return;
    drawScene();
}

void Director::drawScene() {
    if (runningScene_) runningScene_->visit(renderer_, AffineTransform::kIdentity);
    drawFrame();
    // Comes after drawing, so objects autoreleased during the update or the visit last until the
    // frame is finished.
    AutoreleasePool::getInstance().drain();
}

void Director::drawFrame() {
    lastFrameDrawn_ = false;
    if (!backend_ || !drawing_) {
        // needsRedraw_ is left set, so a requested redraw waits until a frame is really submitted.
        renderer_.discard();
        return;
    }
    renderer_.prepare();
    if (skipUnchangedFrames_ && !needsRedraw_ && renderer_.isSameAsLastFrame(getFrameInfo(), clearColor_)) {
        renderer_.discard();
        return;
    }
    renderer_.submit(*backend_, getFrameInfo(), clearColor_);
    needsRedraw_ = false;
    lastFrameDrawn_ = true;
}

void Director::dispatchTouch(InputEvent::TouchPhase phase, Touch* touch) {
    eventDispatcher_.dispatchTouch(phase, touch, runningScene_);
}

void Director::dispatchKey(KeyCode key, bool pressed) { eventDispatcher_.dispatchKey(key, pressed, runningScene_); }

void Director::setRenderBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = std::move(backend);
    // The cache holds a bare pointer to the backend owned here, so it must be told of each change.
    TextureCache::getInstance().setRenderBackend(backend_.get());
    needsRedraw_ = true;
}

void Director::reset() {
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (runningScene_) {
        Scene* scene = runningScene_;
        // Cleared first, so the exit calls already see no running scene.
        runningScene_ = nullptr;
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    actionManager_.removeAllActions();
    eventDispatcher_.removeAllEventListeners();
    AutoreleasePool::getInstance().drain();
    renderer_.discard();
    // The next frame must not be skipped for matching one from before the reset.
    renderer_.forgetLastFrame();
    animating_ = true;
    ended_ = false;
    drawing_ = true;
    skipUnchangedFrames_ = false;
    needsRedraw_ = true;
}
