#pragma once

#include <functional>
#include <memory>

#include "board/IBoardEventListener.h"
#include "board/IPlayScreen.h"
#include "board/Stage.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Layer.h"
#include "levelplay/IEndGameListener.h"
#include "levelplay/IStartGameTargetListener.h"
#include "levelplay/PauseGameLayer.h"
#include "levelplay/PlayScreenHud.h"
#include "levelplay/PlayScreenPanels.h"
#include "levelplay/StartGameTarget.h"

class Board;
class EngineObject;
class Item;
class ItemType;
class Label;
class ProgressTimer;
class RectangleNode;
class SceneNode;
class SkeletonAnimation;
class Sprite;

// The play screen of one level and the keeper of its rules: score, stars,
// time or moves, the end of the level, pause, sound, retry and quit.
class MainGameScene : public Layer,
                      public IBoardEventListener,
                      public IStartGameTargetListener,
                      public IEndGameListener,
                      public IPlayScreen {
public:
    // Tag of the glass that blocks touches while a panel is up.
    static constexpr int kGlassTag = PlayScreenPanels::kGlassTag;
    // Tag of every flying score pop-up.
    static constexpr int kScorePopupTag = 1;
    static constexpr int kPauseAction = 3;
    static constexpr int kSoundAction = 4;

    // The layer that plays a level: a tutorial when one is due, else the
    // plain screen. The tutorials, which live above, hand theirs down at
    // start-up; without one every level is played plainly.
    using LayerChooser = MainGameScene* (*)(int level, const Stage& stage);
    static void setLayerChooser(LayerChooser chooser);

    // Null, after logging why, when the level's stage cannot be played.
    static SceneNode* createScene(int level);
    static MainGameScene* create(int level, const Stage& stage);
    ~MainGameScene() override;

    virtual bool init(int level, const Stage& stage);
    // Null: every cell is drawn at random.
    virtual const ItemType*** getInitTypes();
    void onStartGame() override;
    void onRetryGame() override;
    void onQuitGame() override;
    void onPeachConflictCrabApple(Fruit* peach, Fruit* crabApple) override;
    void onPeachConflictHourglass(Fruit* peach, Hourglass* hourglass) override;
    void onFruitCutted(Fruit* fruit) override;
    void onBombCutted(Bomb* bomb) override;
    void onBombDidExplosion() override;
    void onHourglassExpired(Hourglass* hourglass) override;
    virtual void onHourglassWillCleanProgressTimer(SceneNode* node);
    virtual void onHourglassDidCleanProgressTimer(SceneNode* node);
    void onItemIsCutted(const Point& position, int points, int bonus) override;
    void onBoardWillShuffle() override;
    void onBoardDidShuffle() override;
    void onNoLink() override;
    void onTimerIncreaseByConflict(SceneNode* node) override;
    virtual void onTimerFinishIncreaseByConflict(SceneNode* node);

    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    // Called by the board, the linker and the hint.
    void addScore(const Point& position, int points, int multiplier) override;
    void onFinishMoved() override;
    void setPaused(bool paused) override;
    Point getTimeBarTip() const override;
    void onHint() override;
    ProgressTimer* getProgressTimer() const { return hud->getTimeBar(); }

    void setScore(int value);
    void addScoreWithDelay(int points, float delay);
    void addScoreForDelay(int points);
    void setPlayTime(float seconds);
    void setCurrentMove(int moves);
    void setupMoveMode();
    void setupTimeMode();
    bool isTimeMode() const { return timeMode; }
    void reset();
    void play();
    void replay();
    void endGame();
    void onTimeOut();
    void onWinGame();
    void onLoseGame();
    void onResumeGame();
    void setInteractionEnabled(bool enabled);
    void onActionPerformed(EngineObject* sender, int action);
    void setSnowTheme() { hud->setSnowTheme(); }
    static void showInterstitialAd();

    // The right end of a bar's filled part, at mid-height, in its parent's space.
    static Point getStubPosition(ProgressTimer* bar) { return PlayScreenHud::getStubPosition(bar); }

    int getScore() const { return score; }
    float getPlayTime() const { return playTime; }
    int getCurrentMove() const { return currentMove; }
    int getCurrentTarget() const { return currentTarget; }
    // How far the level's end has come; one state, raised by the first step
    // towards the end (the fire after a knife cut a bomb, an expiring
    // hourglass, the time or moves running out, no link left) and lowered
    // only by a retry.
    enum class LevelEnd { None, Underway, Countdown, Decided };
    LevelEnd getLevelEnd() const { return levelEnd_; }
    // The end countdown runs.
    bool isEnding() const { return levelEnd_ == LevelEnd::Countdown; }
    // From the first step that ends the level until a retry: a pause or a
    // departure before the end panel shows would lose the result, and once it
    // shows the panel alone answers the keys.
    bool isLevelBeingDecided() const { return levelEnd_ != LevelEnd::None; }
    const Stage& getStage() const { return stage; }
    Board* getBoard() const { return board; }
    // Null once play has started.
    StartGameTarget* getStartPanel() const { return panels->getStartPanel(); }
    PauseGameLayer* getPausePanel() const { return panels->getPausePanel(); }
    RectangleNode* getDimmer() const { return panels->getDimmer(); }
    Label* getCounterLabel() const { return hud->getCounterLabel(); }
    Label* getCounterCaption() const { return hud->getCounterCaption(); }
    Label* getScoreLabel() const { return hud->getScoreLabel(); }
    Label* getTargetLabel() const { return hud->getTargetLabel(); }
    Label* getTargetCaption() const { return hud->getTargetCaption(); }
    ProgressTimer* getScoreBar() const { return hud->getScoreBar(); }
    Sprite* getStar(int index) const { return hud->getStar(index); }
    SkeletonAnimation* getMascot() const { return hud->getMascot(); }

protected:
    MainGameScene() = default;

private:
    // False when it waits for the end panel.
    bool showPausePanel();
    // A step towards the end that holds the screen before the countdown.
    void markEndUnderway();

    void refreshTimeBar(float percentage);
    void playMusic() const;
    void doubleTime();
    void showInterstitialAdLater(float delay);
    void runBarTo(float percentage, float duration, SceneNode* follower, const std::function<void()>& then);

    bool timeMode = false;
    Stage stage;
    int score = 0;
    float playTime = 0;
    int currentMove = -1;
    int columns = 7;
    int rows = 7;
    Board* board = nullptr;
    int currentTarget = 0;
    bool lowWarned = false;
    float endCountdown = 0;
    // The plates, labels, bars, stars, frames and mascot of the display.
    std::unique_ptr<PlayScreenHud> hud;
    // The veil, the panels over the screen and the glass under them.
    std::unique_ptr<PlayScreenPanels> panels;
    // Zero-based; a win moves the progress on, a replay comes back to it.
    int playedLevel_ = 0;
    LevelEnd levelEnd_ = LevelEnd::None;
};

// The running play screen (the last one initialised).
extern MainGameScene* l_pScene;
