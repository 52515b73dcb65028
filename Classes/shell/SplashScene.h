#pragma once

#include "engine/scene/Layer.h"

class Scene;

// The maker's logo on white, for two seconds before the title screen.
class SplashScene : public Layer {
public:
    static constexpr float kShowSeconds = 2.0f;

    static Scene* createScene();
    static SplashScene* create();

    bool init() override;
    void update(float dt) override;

    float getSecondsLeft() const { return secondsLeft_; }

private:
    float secondsLeft_ = kShowSeconds;
};
