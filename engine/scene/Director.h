#pragma once

#include <cstdint>
#include <memory>

#include "engine/action/ActionManager.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/LetterboxTransform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ResolutionPolicy.h"
#include "engine/scene/Scheduler.h"

class Scene;
class Touch;

// Runs the frame loop: scene changes, scheduler (with actions), drawing and
// the autorelease pool. Time advances only through step(dt).
class Director {
public:
    static Director& getInstance();

    // Scenes
    void runWithScene(Scene* scene);
    // Takes effect at the start of the next step.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    // Used by transition scenes to swap in the incoming scene.
    void setNextScene();
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // The view: its frame size in pixels (what the design is fitted to), the
    // design size and its policy. Setting the frame makes it the output too.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    bool hasView() const { return hasView_; }
    void setHasView(bool hasView) { hasView_ = hasView; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return visibleSize_; }
    Point getVisibleOrigin() const { return visibleOrigin_; }
    // The pixels drawn into (a window's drawable size); the view is fitted
    // into them, keeping its shape, centred between bars.
    void setOutputSize(const Size& pixels);
    Size getOutputSize() const;
    const LetterboxTransform& getViewport() const { return viewport_; }
    const FrameInfo& getFrameInfo() const { return viewport_.getFrameInfo(); }
    // Output pixel (y down) to design point (y up).
    Point convertToDesign(const Point& pixel) const { return viewport_.outputToDesign(pixel); }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // Frame loop
    void step(float dt);
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }

    // Input from the platform layer (world coordinates).
    void dispatchTouch(InputEvent::TouchPhase phase, Touch* touch);
    void dispatchKey(KeyCode key, bool pressed);

    // Services
    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }
    Renderer& getRenderer() { return renderer_; }
    void setRenderBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* getRenderBackend() const { return backend_.get(); }
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    // Off: frames are still visited and counted but not drawn (a headless
    // run that keeps only its last picture).
    void setDrawingEnabled(bool enabled) { drawing_ = enabled; }
    // On: a frame that would draw exactly what the last drawn one showed is
    // neither drawn nor presented (a window that is left alone). The steps
    // themselves run as always.
    void setSkipUnchangedFrames(bool skip) { skipUnchangedFrames_ = skip; }
    // The next frame is drawn whatever it shows (the window was exposed).
    void setNeedsRedraw() { needsRedraw_ = true; }
    // Whether the last step drew and presented its frame.
    bool wasLastFrameDrawn() const { return lastFrameDrawn_; }
    // With the frame loop stopped (in the background): draws the running
    // scene as it stands, time held, when a redraw was asked for, so that a
    // window uncovered meanwhile shows its picture again.
    void redrawIfNeeded();

    // Leaves the running scene and drops every scene, texture and listener;
    // used at exit and between tests.
    void reset();

private:
    Director();
    void updateFrameInfo();
    // Visits the running scene, draws what it gave (when anything changed)
    // and drains the frame's autoreleased objects.
    void drawScene();
    void drawFrame();

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    Renderer renderer_;
    std::unique_ptr<RenderBackend> backend_;

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool sendCleanupToScene_ = false;

    Size frameSize_{540, 960};
    bool hasView_ = false;
    Size requestedDesignSize_{540, 960};
    // The requested size as the policy adjusts it to the frame.
    Size designSize_{540, 960};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    Size visibleSize_{540, 960};
    Point visibleOrigin_;
    LetterboxTransform viewport_;
    Color4B clearColor_{0, 0, 0, 255};
    bool drawing_ = true;
    bool skipUnchangedFrames_ = false;
    bool needsRedraw_ = true;
    bool lastFrameDrawn_ = false;

    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool ended_ = false;
    std::uint64_t totalFrames_ = 0;
    double totalTime_ = 0;
};
