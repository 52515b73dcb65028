/*
 * Builds the title screen and handles its buttons and the back key. Both popup buttons and the
 * play button report through onActionPerformed(), which tells them apart by action id. The
 * promotion is built on every visit but waits below the screen inside promotionHolder_; it slides
 * up only for players who qualify, and hidePromotion() sends it down again. The host application
 * is asked through HostBridge whether the other game is installed and to open its store page.
 */
#include "shell/MainMenuScene.h"

#include "common/GameSound.h"
#include "common/MySkeletonAnimation.h"
#include "common/SceneFactory.h"
#include "controls/PopupButton.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/CreateAutoreleased.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "levelplay/UserData.h"
#include "platform/HostBridge.h"
#include "platform/HostClassPaths.h"
#include "resources/DesignResolution.h"
#include "resources/ResourceManager.h"
#include "services/EasyTrackerHelper.h"
#include "shell/MapScene.h"

namespace {
constexpr float kSlideSeconds = 0.7f;
constexpr float kSlideEaseRate = 0.5f;
// Distance of the close button's position from the picture's right and top edges.
constexpr float kCloseInset = 34;
// The last level index that does not see the promotion yet.
constexpr int kLastLevelWithoutPromotion = 4;
}  // namespace

Scene* MainMenuScene::createScene() { return wrapInScene(create()); }

MainMenuScene* MainMenuScene::create() {
    return createAutoreleased<MainMenuScene>([](MainMenuScene& layer) { return layer.init(); });
}

bool MainMenuScene::init() {
    if (!Layer::init()) return false;
    const Size visible = Director::getInstance().getVisibleSize();
    const float w = visible.width;
    const float h = visible.height;
    auto callback = [this](EngineObject* sender, int id) { onActionPerformed(sender, id); };

    // Tablets get their own background picture, placed 50 units above the centre.
    Sprite* background = Sprite::createWithSpriteFrameName(l_bDesignForTablets ? "MainMenu-ipad.png" : "MainMenu.png");
    if (background) {
        background->setPosition(w / 2, l_bDesignForTablets ? h / 2 + 50 : h / 2);
        addChild(background);
    }
    if (PopupButton* play = PopupButton::create("play.png", callback)) {
        play->setActionID(PLAY);
        play->setPosition(w / 2, h / 2 - 100);
        addChild(play);
    }
    // The name is built from shared data rather than from a file, so
    // ResourceManager::LoadResources() must have run before this screen is created.
    MySkeletonAnimation* name = MySkeletonAnimation::createWithData(g_pGameNameData);
    name->setAnimation(0, "MainMenu", false);
    // Queued on the same track 0 as the one-shot animation above, so it follows that one and then
    // loops; calling setAnimation() here would replace the first one instead.
    name->addAnimation(0, "MainMenuLapLai", true, 6);
    name->setScale(0.94f);
    name->setPosition(w / 2, h / 2);
    addChild(name);

    MySkeletonAnimation* mascot = MySkeletonAnimation::createWithFile("spines/ConTho.json", "spines/ConTho.atlas", 1);
    mascot->setAnimation(0, "Pause", true);
    mascot->setPosition(80, l_bDesignForTablets ? 110 : 40);
    // Order 10 draws the mascot above the background, button and name, yet below the promotion at
    // 100.
    addChild(mascot, 10);
    GameSound::playMusic("sounds/background.ogg", true);

    if (EventListenerKeyboard* keys = EventListenerKeyboard::create()) {
        keys->onKeyReleased = [this](KeyCode key, InputEvent* event) { onKeyReleased(key, event); };
        // Tying the listener to this layer lets the key handler capture `this`, since the listener
        // goes when the layer does.
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    }
    addPromotion(w, h);
    EasyTrackerHelper::trackView("HomeScreen");
    return true;
}

void MainMenuScene::addPromotion(float w, float h) {
    // An empty sprite serves as a common parent, so one move action carries picture and close
    // button together.
    promotionHolder_ = Sprite::create();
    if (!promotionHolder_) return;
    // Starts out of sight below the screen: with h = 1000 the centre is at y = -800.
    promotionHolder_->setPosition(w / 2, -0.8f * h);
    addChild(promotionHolder_, 100);

    auto callback = [this](EngineObject* sender, int id) { onActionPerformed(sender, id); };
    // For draws from 0 to 99, the 49 values 51 to 99 pick the first picture and the 51 values 0 to
    // 50 the second.
    const int draw = randomBelow(100);
    Sprite* picture = Sprite::create(draw > 50 ? "sorvel-1.png" : "sorvel-2.png");
    const Size pictureSize = picture ? picture->getContentSize() : Size();
    if (PopupButton* promotion = picture ? PopupButton::create(picture, callback) : nullptr) {
        promotion->setActionID(OPEN_PROMOTION);
        promotionHolder_->addChild(promotion);
    }
    if (PopupButton* close = PopupButton::create(Sprite::create("buttonx.png"), callback)) {
        close->setActionID(CLOSE_PROMOTION);
        // Positions are relative to the holder, where the picture is centred, so half its size
        // reaches the top right corner. A 600 by 800 picture puts the button at (266, 366).
        close->setPosition(pictureSize.width / 2 - kCloseInset, pictureSize.height / 2 - kCloseInset);
        promotionHolder_->addChild(close);
    }

    // An installed game is recorded in the user data and the holder stays off screen. Otherwise a
    // last level index of 4 still shows nothing, while 5 starts the slide.
    if (isSorvelInstalled()) {
        theUserData.setSorvelInstalled();
    } else if (theUserData.getLastLevel() > kLastLevelWithoutPromotion) {
        // The pause and the slide add up to 1.2 seconds before the promotion stands in the centre.
        promotionHolder_->runAction(Sequence::create(
            DelayTime::create(0.5f),
            EaseInOut::create(MoveTo::create(kSlideSeconds, Point(w / 2, h / 2)), kSlideEaseRate)));
        EasyTrackerHelper::trackView("Cross Promotion: Show Sorvel ads!");
    }
}

// Shared by the close button and the picture itself. The holder is moved off screen, not removed,
// so promotionHolder_ stays valid.
void MainMenuScene::hidePromotion() {
    if (!promotionHolder_) return;
    const Size visible = Director::getInstance().getVisibleSize();
    // Moves add up, so a slide-in still under way would carry the holder
    // back up the screen.
    promotionHolder_->stopAllActions();
    promotionHolder_->runAction(
        EaseInOut::create(MoveTo::create(kSlideSeconds, Point(visible.width / 2, -visible.height)), kSlideEaseRate));
    EasyTrackerHelper::trackView("Cross Promotion: User exit Sorvel ads");
}

void MainMenuScene::onActionPerformed(EngineObject*, int actionId) {
    switch (actionId) {
        case PLAY:
            fadeToScene(MapScene::createScene());
            GameSound::playEffect("sounds/effect2.ogg");
            break;
        case CLOSE_PROMOTION:
            hidePromotion();
            break;
        case OPEN_PROMOTION:
            // The click is tracked only when the host accepted the call, but the promotion leaves
            // either way.
            if (OpenSorvelGame()) EasyTrackerHelper::trackView("Cross Promotion: Click on Sorvel Ads");
            hidePromotion();
            break;
        default:
            break;
    }
}

void MainMenuScene::onKeyReleased(KeyCode key, InputEvent*) {
    if (key == KeyCode::Back || key == KeyCode::Backspace) {
        logDebug("You pressed back button");
        // The program sees the engine end after this frame and leaves with
        // status 0 through its own shutdown: leaving here, mid-frame, would
        // skip it and lose what the frame still holds.
        Director::getInstance().end();
    }
    if (key == KeyCode::Home) logDebug("You pressed home button");
}

bool MainMenuScene::isSorvelInstalled() {
    // "()Z" is the JNI signature of a method without arguments that returns a boolean; it must
    // match the host's method exactly.
    return HostBridge::getInstance().callBoolean(HostClassPaths::kAppActivity, "isInstalledSorvel", "()Z");
}

bool MainMenuScene::OpenSorvelGame() {
    // "()V" returns nothing, so the result here comes from the bridge and not from the host's
    // method.
    return HostBridge::getInstance().callVoid(HostClassPaths::kAppActivity, "gotoSorvelMarket", "()V");
}
