#pragma once

#include "engine/input/InputEvent.h"
#include "engine/scene/Layer.h"

class EngineObject;
class Scene;
class Sprite;

// The title screen: name, mascot, the play button and, for players past
// level 5 without the maker's other game, a promotion that slides in.
class MainMenuScene : public Layer {
public:
    enum ActionId { PLAY = 0, CLOSE_PROMOTION = 1, OPEN_PROMOTION = 2 };

    static Scene* createScene();
    static MainMenuScene* create();

    bool init() override;
    void onActionPerformed(EngineObject* sender, int actionId);
    void onKeyReleased(KeyCode key, InputEvent* event);

    static bool isSorvelInstalled();
    // False when the host cannot open the store page.
    static bool OpenSorvelGame();

    Sprite* getPromotionHolder() const { return promotionHolder_; }

private:
    void addPromotion(float width, float height);
    void hidePromotion();

    Sprite* promotionHolder_ = nullptr;
};
