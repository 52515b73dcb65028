/*
 * Runs one level on the play screen, from the start panel to the win or lose panel. init() builds
 * the HUD, panels and board, onStartGame() calls play(), and from then on update() spends the time
 * while board events feed score and moves. Whatever ends the level through onTimeOut() starts a
 * short countdown in update(), after which endGame() compares the score with the target. levelEnd_
 * records how far that has gone, and the pause panel's visibility decides whether setPaused() may
 * resume. A retry reuses the same objects through reset() and play().
 */
#include "levelplay/MainGameScene.h"

#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "board/Fruit.h"
#include "board/Hourglass.h"
#include "board/ScoreRule.h"
#include "common/Action.h"
#include "common/GameSound.h"
#include "common/SceneFactory.h"
#include "common/StringHelper.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/CreateAutoreleased.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventListener.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/BitmapFontLabel.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "levelplay/UserData.h"
#include "resources/ResourceManager.h"
#include "services/AdmobHelper.h"

MainGameScene* l_pScene = nullptr;

namespace {
// When set, it supplies the layer for createScene(); while null, a plain MainGameScene is made.
MainGameScene::LayerChooser layerChooser = nullptr;

const char* const kFont = "fonts/Marker Felt.ttf";
const char* const kMusic = "sounds/background.ogg";
constexpr int kVeiled = 200;
// Seconds between the end of play and the verdict. This is longer than the 1.2 seconds that points
// travel in addScore(), so points won just before the end still count.
constexpr float kEndDelay = 1.5f;
// Tag of the action that animates the clock bar; while it runs the bar
// ignores the clock.
constexpr int kBarAnimationTag = 0xBA5;
// Percentage of the bar below which refreshTimeBar() warns: in a 60-second level, under 9 seconds.
constexpr float kLowPercent = 15;

}  // namespace

// Levels count from 1 here and in the file name, so level 3 loads "stages/stage3.plist". Callers
// must expect null, which means the stage was refused.
SceneNode* MainGameScene::createScene(int level) {
    char path[64];
    stringFormat(path, sizeof(path), "stages/stage%d.plist", level);
    Stage stage;
    // A level without a usable stage would be won with three stars on the
    // spot; refuse it instead of unlocking progress for nothing.
    if (!Stage::loadStage(stage, path) || stage.getTarget() <= 0) {
        logError("Level %d cannot be played: stage file \"%s\" is missing or has no targets", level, path);
        return nullptr;
    }
    MainGameScene* layer = layerChooser ? layerChooser(level, stage) : MainGameScene::create(level, stage);
    return wrapInScene(layer);
}

void MainGameScene::setLayerChooser(LayerChooser chooser) { layerChooser = chooser; }

MainGameScene* MainGameScene::create(int level, const Stage& stage) {
    return createAutoreleased(new MainGameScene(), [&](MainGameScene& screen) { return screen.init(level, stage); });
}

// A new screen can be initialised before the old one is destroyed, and by then both globals belong
// to the new one. The comparisons keep a late destructor from clearing them.
MainGameScene::~MainGameScene() {
    if (l_pScene == this) l_pScene = nullptr;
    if (g_pBoard == board) g_pBoard = nullptr;
}

// The order matters: the HUD plates must be built before setScore(), setPlayTime() and
// setCurrentMove() run, because these write straight to the HUD's labels and bars.
bool MainGameScene::init(int level, const Stage& levelStage) {
    if (!Layer::init()) return false;
    EventListenerKeyboard* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, InputEvent*) {
        if (key == KeyCode::Back || key == KeyCode::Menu || key == KeyCode::Backspace) {
            // The ad follows only a pause that was granted, not a key pressed while the level is
            // being decided.
            if (showPausePanel()) showInterstitialAdLater(0.7f);
        } else if (key == KeyCode::Home) {
            logDebug("You pressed home button");
        }
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    currentTarget = 0;
    hud = std::make_unique<PlayScreenHud>(*this, stage);
    panels = std::make_unique<PlayScreenPanels>(*this);
    hud->buildFrames("MainMenu.png");
    // Progress counts levels from 0, so level 5 is stored as 4.
    theUserData.setCurrentLevel(level - 1);
    stage = levelStage;
    columns = 7;
    rows = 7;

    board = Board::create(stage, *this);
    g_pBoard = board;
    board->construct(columns, rows, this, getInitTypes());
    board->updateFrozenStatusConfig(stage);
    l_pScene = this;
    levelEnd_ = LevelEnd::None;
    lowWarned = false;

    playedLevel_ = theUserData.getCurrentLevel();
    panels->build(this, stage);

    Size visible = Director::getInstance().getVisibleSize();

    board->setAnchorPoint(Point(0.5f, 0.5f));
    // The top edge of the board stays at 628 whatever its height: a board 560 high is centred at
    // 348, and 348 + 280 = 628.
    board->setPosition(visible.width / 2, 628 - board->getContentSize().height / 2);
    addChild(board, 0);
    hud->buildPlates(level, [this](EngineObject* sender, int action) { onActionPerformed(sender, action); });

    setScore(0);
    // A stage with at least one second of time is played against the clock, even if it also has a
    // move count; the others run on moves.
    if (stage.getTime() >= 1) {
        setPlayTime(static_cast<float>(stage.getTime()));
        setupTimeMode();
    } else {
        setupMoveMode();
        setCurrentMove(stage.getActionCount());
    }
    if (level > 20) setSnowTheme();
    return true;
}

const ItemType*** MainGameScene::getInitTypes() { return nullptr; }


void MainGameScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // The level does not start here: the clock stands until onStartGame() removes the panel and
    // calls play().
    if (StartGameTarget* startPanel = panels->getStartPanel()) startPanel->flyIn();
    logDebug("Scene 2: onEnterTransitionDidFinish");
}

void MainGameScene::onExitTransitionDidStart() {
    Layer::onExitTransitionDidStart();
    logDebug("Scene 2: onExitTransitionDidStart");
}

void MainGameScene::onStartGame() {
    panels->removeStartPanel();
    play();
    panels->fadeVeil(0.5f, 0);
}

// Shared by the first start and by replay(). The update is scheduled here because onWinGame() and
// onLoseGame() unschedule it; without that a retried level would have no running clock.
void MainGameScene::play() {
    hud->getLevelLabel()->setVisible(true);
    hud->getTargetLabel()->setVisible(true);
    hud->getScoreLabel()->setVisible(true);
    hud->getScoreLabel()->setString("0");
    scheduleUpdate();
    board->play();
    currentTarget = 0;
    playMusic();
}

void MainGameScene::update(float dt) {
    // Once the level is ending, frames only use up endCountdown and no longer touch the clock or
    // the moves.
    if (isEnding()) {
        endCountdown -= dt;
        if (endCountdown < 0) endGame();
        return;
    }
    if (timeMode) {
        // The strict comparison keeps the clock from going below zero: with 0.01 seconds left and
        // a frame of 0.016, it is set to 0 and the level ends.
        if (playTime > dt) {
            setPlayTime(playTime - dt);
            board->update(dt);
        } else {
            setPlayTime(0);
            onTimeOut();
        }
    } else {
        // The count does not change here; writing it again each frame lets the bar catch up after
        // an animation during which refreshTimeBar() ignored it.
        setCurrentMove(currentMove);
    }
}

// ---- Scoring -----------------------------------------------------------

void MainGameScene::addScore(const Point& position, int points, int multiplier) {
    // For 30 points, a multiplier of 1 shows "+30" and adds 30, while a multiplier of 2 shows
    // "30x2" and adds 60.
    const char* text = multiplier < 2 ? getString("+%d", points) : getString("%dx%d", points, multiplier);
    BitmapFontLabel* popup = BitmapFontLabel::createWithBitmapFont("fonts/futura-48.fnt", text);
    popup->setPosition(position);
    popup->setScale(0.2f);
    popup->setOpacity(0);
    addChild(popup, 3, kScorePopupTag);
    // Three actions run side by side on the popup. This jump to the score plate takes 1.2 to 1.4
    // seconds and then removes it, while the other two fade and scale it. The score itself changes
    // after 1.2 seconds, about when the popup lands.
    popup->runAction(Sequence::create(JumpTo::create(1.2f + 0.2f * randomFraction(), hud->getScorePlate()->getPosition(), 50, 2),
                                      RemoveSelf::create()));
    popup->runAction(Sequence::create({FadeIn::create(0.2f), DelayTime::create(1), FadeOut::create(0.2f)}));
    popup->runAction(Sequence::create(ScaleTo::create(0.25f, 1.3f), ScaleTo::create(0.1f, 0.8f)));
    addScoreWithDelay(points * multiplier, 1.2f);
}

void MainGameScene::addScoreWithDelay(int points, float delay) {
    // The delay runs on the screen itself, so a pause holds the points back and stopAllActions()
    // in reset() cancels them.
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this, points] { addScoreForDelay(points); })));
}

void MainGameScene::addScoreForDelay(int points) { setScore(score + points); }

// Besides storing the score, this notices newly reached stars. currentTarget holds the highest
// number already celebrated, so a score that drops and climbs again does not celebrate twice. A
// jump from no star to two takes only the two-star branch, and the third star ends the level at
// once.
void MainGameScene::setScore(int value) {
    score = value;
    hud->playMascot("QuaSao", false, 2.666f);
    hud->getScoreLabel()->setString(getString("%d", value));

    int stars = stage.getNumberOfStars(value);
    if (stars > 0 && stars > currentTarget) {
        currentTarget = stars;
        hud->setStarsEarned(stars);
        if (stars == 1) {
            hud->showTarget(2, stage.getTarget2());
            hud->playBurst(hud->getTargetPlate());
        } else if (stars == 2) {
            hud->showTarget(3, stage.getTarget3());
            hud->playBurst(hud->getTargetPlate());
        } else {
            onTimeOut();
            hud->getTargetLabel()->setString(getString("%d", stage.getTarget3()));
        }
        hud->playBurst(hud->getScorePlate());
        GameSound::playEffect("sounds/newTarget.ogg");
    }
    // The guard avoids a division by zero. With a third target of 2000, 500 points fill the bar to
    // 25 percent.
    if (stage.getTarget3() > 0) hud->getScoreBar()->setPercentage(100.0f * value / stage.getTarget3());
}

// ---- Time and moves ----------------------------------------------------

void MainGameScene::setupTimeMode() {
    timeMode = true;
    hud->getCounterCaption()->setString("Time");
}

void MainGameScene::setupMoveMode() {
    timeMode = false;
    hud->getCounterCaption()->setString("Moves");
}

void MainGameScene::setPlayTime(float seconds) {
    playTime = seconds;
    // The label drops the fraction but the bar does not: 9.8 of 60 seconds shows as 9, with the
    // bar at about 16 percent.
    hud->getCounterLabel()->setString(getString("%d", static_cast<int>(seconds)));
    if (stage.getTime() > 0) refreshTimeBar(100.0f * seconds / stage.getTime());
}

void MainGameScene::setCurrentMove(int moves) {
    currentMove = moves;
    hud->getCounterLabel()->setString(getString("%d", moves));
    // Without a move limit the bar stays full and never warns.
    if (stage.getActionCount() > 0) refreshTimeBar(100.0f * moves / stage.getActionCount());
}

void MainGameScene::refreshTimeBar(float percentage) {
    // While the tagged action is present, runBarTo() owns the bar and a write here would fight the
    // animation. Nothing is lost, since the callers store playTime or currentMove first and a
    // later call shows it.
    if (hud->getTimeBar()->getActionByTag(kBarAnimationTag)) return;
    hud->getTimeBar()->setPercentage(percentage);
    if (percentage < kLowPercent && !lowWarned) {
        hud->playMascot("TimeEnd", true, 8);
        lowWarned = true;
    }
}

void MainGameScene::onFinishMoved() {
    // A count of -1 means unlimited moves and is never spent. Otherwise the last move takes the
    // count from 1 to 0 and ends the level.
    if (currentMove == -1) return;
    --currentMove;
    if (currentMove <= 0) {
        setCurrentMove(0);
        onTimeOut();
    }
}

// ---- Extra time and the expired hourglass ------------------------------

void MainGameScene::onPeachConflictHourglass(Fruit* peach, Hourglass* hourglass) {
    Point middle = (board->getWorldPosition(peach) + board->getWorldPosition(hourglass)) * 0.5f;
    Label* label = Label::createWithTTF("Double Time", kFont, 28);
    label->setColor(Color3B::kGreen);
    label->setPosition(middle);
    label->setVisible(false);
    addChild(label, 100);
    label->runAction(Sequence::create(
        {DelayTime::create(0.5f), Show::create(),
         Spawn::create(Sequence::create(MoveBy::create(0.5f, Point(0, 70)), RemoveSelf::create()),
                       Sequence::create(DelayTime::create(0.1f), CallFunc::create([this, peach, hourglass] {
                                            // This runs 0.6 seconds after the start: 0.5 before
                                            // the label shows and 0.1 more. In move mode there is
                                            // no time to double, so both items stay and only the
                                            // label plays.
                                            if (!timeMode) return;
                                            board->collapseItem(peach);
                                            board->collapseItem(hourglass);
                                            doubleTime();
                                        })))}));
}

void MainGameScene::doubleTime() {
    // With 20.7 seconds left the result is 41. With 40 left in a 60-second stage it stops at 60,
    // so the bar cannot pass full.
    float doubled = std::floor(2 * playTime);
    setPlayTime(std::min(doubled, static_cast<float>(stage.getTime())));
}

void MainGameScene::onTimerIncreaseByConflict(SceneNode*) {
    ParticleSystem* rocket = ParticleSystem::create("particles/rocket.plist");
    // Without the particle effect an empty node takes its place, so the bar animation still has
    // something to move.
    SceneNode* follower = rocket ? static_cast<SceneNode*>(rocket) : SceneNode::create();
    addChild(follower, 10);
    // Only the bar changes here, for example from 30 to 60 percent over two seconds; playTime
    // itself is doubled in doubleTime().
    float target = std::min(2 * hud->getTimeBar()->getPercentage(), 100.0f);
    runBarTo(target, 2, follower, [this, follower] { onTimerFinishIncreaseByConflict(follower); });
    GameSound::playEffect("sounds/increaseTime.mp3");
}

void MainGameScene::onTimerFinishIncreaseByConflict(SceneNode* node) {
    if (ParticleSystem* effect = dynamic_cast<ParticleSystem*>(node)) effect->stopSystem();
}

// Starts a chain: the hourglass flies to the bar, the bar empties, and onTimeOut() begins the
// countdown. The end is marked first so that the player cannot open the pause panel in the middle
// of it.
void MainGameScene::onHourglassExpired(Hourglass* hourglass) {
    markEndUnderway();
    setPaused(true);
    // Read before the item is removed, because the flight starts from this place.
    Point from = board->getWorldPosition(hourglass);
    board->quickRemoveItem(hourglass);
    SkeletonAnimation* clock = SkeletonAnimation::createWithData(g_pHourglassData);
    SceneNode* node = clock;
    if (clock) {
        clock->setAnimation(0, "Normal", false);
        clock->setTimeScale(0);
    } else {
        node = SceneNode::create();
    }
    node->setPosition(from);
    node->setScale(0.94f);
    addChild(node, 3);
    Point to = getStubPosition(hud->getTimeBar());
    // The flight covers 500 units a second but takes at most half a second: 200 units need 0.4
    // seconds, 400 need 0.5.
    float duration = std::min(from.distance(to) / 500, 0.5f);
    // The screen itself is paused, so the flight must not wait on it.
    node->runAction(Sequence::create(EaseOut::create(MoveTo::create(duration, to), 1.1f),
                                     CallFuncN::create([this](SceneNode* n) { onHourglassWillCleanProgressTimer(n); })));
    GameSound::playEffect("sounds/Hourglass_timeover.mp3");
}

void MainGameScene::onHourglassWillCleanProgressTimer(SceneNode* node) {
    // A fuller bar drains longer, up to half a second: 30 percent takes 0.3 seconds, 80 percent
    // takes 0.5.
    float duration = std::min(hud->getTimeBar()->getPercentage() / 100, 0.5f);
    runBarTo(0, duration, node, [this, node] { onHourglassDidCleanProgressTimer(node); });
}

void MainGameScene::onHourglassDidCleanProgressTimer(SceneNode* node) {
    node->removeFromParentAndCleanup(true);
    // This also lifts the pause set in onHourglassExpired(); the countdown could not run
    // otherwise.
    onTimeOut();
}

void MainGameScene::runBarTo(float percentage, float duration, SceneNode* follower, const std::function<void()>& then) {
    // The step callback below receives only the bar, so the follower travels along as the bar's
    // user object.
    hud->getTimeBar()->setUserObject(follower);
    ProgressTimer* bar = hud->getTimeBar();
    // The fill reads its starting value from the bar, so callers pass only the end value.
    FloatTo* fill = FloatTo::create([bar] { return bar->getPercentage(); }, [bar](float p) { bar->setPercentage(p); },
                                    duration, percentage);
    TwinN* follow = TwinN::create(EaseIn::create(fill, 2), [](SceneNode* target) {
        ProgressTimer* animated = static_cast<ProgressTimer*>(target);
        if (SceneNode* tip = dynamic_cast<SceneNode*>(animated->getUserObject()))
            tip->setPosition(getStubPosition(animated));
    });
    Action* animation = Sequence::create(follow, CallFunc::create(then));
    // The tag sits on the whole sequence, so refreshTimeBar() keeps off the bar until the closing
    // callback has its turn.
    animation->setTag(kBarAnimationTag);
    hud->getTimeBar()->runAction(animation);
}

Point MainGameScene::getTimeBarTip() const {
    Point tip = getStubPosition(hud->getTimeBar());
    // The tip is a point in the space of the bar's parent, hence the conversion; a bar without a
    // parent returns it unchanged.
    return hud->getTimeBar()->getParent() ? hud->getTimeBar()->getParent()->convertToWorldSpace(tip) : tip;
}

// ---- The end of the level ----------------------------------------------

void MainGameScene::onTimeOut() {
    // The clock, the last move, the third star, the bomb and the hourglass all lead here.
    setInteractionEnabled(false);
    // The end takes the screen, also from under the pause panel (a cut
    // still running when the player paused can end the level): its home
    // button would leave with the result undecided.
    getPausePanel()->setVisible(false);
    // This must come after hiding the pause panel, because setPaused(false) returns early while
    // that panel is visible. A screen left paused would never count down.
    setPaused(false);
    levelEnd_ = LevelEnd::Countdown;
    endCountdown = kEndDelay;
    // Resuming has just switched the board's touches on again, so they are switched off after it,
    // not before.
    board->setTouchEnable(false);
    board->onEndGame();
    panels->fadeVeil(kEndDelay, kVeiled);
}

void MainGameScene::markEndUnderway() {
    // The state only moves forward here: an end that is already counting down or decided is not
    // set back.
    if (levelEnd_ == LevelEnd::None) levelEnd_ = LevelEnd::Underway;
}

void MainGameScene::endGame() {
    levelEnd_ = LevelEnd::Decided;
    // The score alone decides, so a level ended by a bomb or an expired hourglass is still won if
    // the target was reached. Hitting the target exactly is a win.
    if (score < stage.getTarget())
        onLoseGame();
    else
        onWinGame();
    // The draw decides next to nothing, but it is one of the run's draws:
    // leaving it out would shift every later random choice.
    if (randomFraction() > 0.000001f) showInterstitialAdLater(0.4f);
}

void MainGameScene::onWinGame() {
    // Without this, frames would keep driving a level that is already decided.
    unscheduleUpdate();
    board->setTouchEnable(false);
    int stars = stage.getNumberOfStars(score);
    int level = theUserData.getCurrentLevel();
    // Only a better result is stored: two stars now do not replace three from an earlier run.
    if (theUserData.getNumberOfStars(level) < stars) theUserData.setNumberOfStars(level, stars);
    panels->showWinPanel(this, score, stars);
}

void MainGameScene::onLoseGame() {
    unscheduleUpdate();
    board->setTouchEnable(false);
    panels->showLosePanel(this, score);
}

void MainGameScene::showInterstitialAd() { AdmobHelper::showInterstitialAd(); }

void MainGameScene::showInterstitialAdLater(float delay) {
    // On the pause panel, not on the screen: a paused screen (the back key, a
    // shuffle that found no link) would hold the ad, and a retry would drop it.
    getPausePanel()->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([] { showInterstitialAd(); })));
}

// ---- Pause, sound, retry and quit --------------------------------------

void MainGameScene::setPaused(bool paused) {
    // The player's pause holds until the player resumes: the end of a
    // reshuffle or of the peach and hourglass animation does not lift it.
    if (!paused && getPausePanel()->isVisible()) return;
    if (paused)
        pause();
    else
        resume();
    board->setPaused(paused);
    // Resuming turns touches on unconditionally, so a caller that wants them off must say so
    // afterwards.
    board->setTouchEnable(!paused);
}

void MainGameScene::onActionPerformed(EngineObject*, int action) {
    if (action == kPauseAction) {
        if (showPausePanel()) GameSound::playEffect("sounds/buttontouch.mp3");
    } else if (action == kSoundAction) {
        theUserData.setSoundOn(!theUserData.isSoundOn());
        if (theUserData.isSoundOn()) {
            playMusic();
        } else {
            AudioEngine::getInstance().stopBackgroundMusic();
            AudioEngine::getInstance().stopAllEffects();
        }
    }
}

// The pause button and the back keys: the screen stops under the veil. Once
// the level is ending they are not the screen's: a pause would hold its end,
// and the pause panel could resume play in the middle of it or leave for the
// map with the result undecided. The end panel, which stores the result
// first, answers them once it shows, alone.
bool MainGameScene::showPausePanel() {
    // The returned value tells the callers whether to go on with the click sound or the ad.
    if (isLevelBeingDecided()) return false;
    setPaused(true);
    getPausePanel()->setVisible(true);
    panels->fadeVeil(0.5f, kVeiled);
    return true;
}

void MainGameScene::onResumeGame() {
    // The panel is hidden first, since setPaused(false) does nothing while it shows.
    getPausePanel()->setVisible(false);
    setPaused(false);
    panels->fadeVeil(0.5f, 0);
}

// The glass is the reverse of interaction: it is up while touches are to be kept out.
void MainGameScene::setInteractionEnabled(bool enabled) { panels->setGlass(!enabled); }

void MainGameScene::onRetryGame() {
    // The level is put back to its start before the pause is lifted. The resume that follows also
    // fades out the veil which the end of a level leaves behind.
    replay();
    // A retry from the pause panel ends the pause as well.
    onResumeGame();
    panels->setGlass(false);
}

void MainGameScene::replay() {
    reset();
    play();
}

void MainGameScene::reset() {
    // A retry starts clean: no countdown, no score still on its way.
    levelEnd_ = LevelEnd::None;
    stopAllActions();
    while (getChildByTag(kScorePopupTag)) removeChildByTag(kScorePopupTag);
    // A win has already moved the progress on to the next level.
    panels->removeEndPanels();
    theUserData.setCurrentLevel(playedLevel_);
    getPausePanel()->setVisible(false);

    setScore(0);
    if (timeMode)
        setPlayTime(static_cast<float>(stage.getTime()));
    else
        setCurrentMove(stage.getActionCount());
    // The board is refilled in place, so g_pBoard and the board's parent stay valid across a
    // retry.
    board->reset(getInitTypes());
    board->updateFrozenStatusConfig(stage);
    // With this back at 0, setScore() treats the first star as new again.
    currentTarget = 0;
    hud->showTarget(1, stage.getTarget());
    hud->setStarsEarned(0);
    // Arms the low-time warning again for the new run.
    lowWarned = false;
    hud->resetMascot();
}

// Nothing is stored on the way out; a win has saved its stars in onWinGame() before its panel
// appeared.
void MainGameScene::onQuitGame() { fadeToScene(SceneFactory::createMapScene()); }

// ---- The other board events --------------------------------------------

void MainGameScene::onFruitCutted(Fruit* fruit) { addScore(board->getWorldPosition(fruit), ScoreRule::kKnifeCut, 1); }

void MainGameScene::onBombCutted(Bomb*) {
    markEndUnderway();
    // The pause holds the clock during the explosion; onBombDidExplosion() then calls onTimeOut(),
    // which lifts it.
    setPaused(true);
}

void MainGameScene::onBombDidExplosion() { onTimeOut(); }

// The clock stands still until onBoardDidShuffle(), so a reshuffle costs the player no time.
void MainGameScene::onBoardWillShuffle() { setPaused(true); }

void MainGameScene::onBoardDidShuffle() { setPaused(false); }

// There is no countdown on this path: the verdict falls at once.
void MainGameScene::onNoLink() { endGame(); }

// The half is rounded down, so 75 becomes 37. Stars already shown are not taken back here, but a
// win counts its stars from the final score.
void MainGameScene::onPeachConflictCrabApple(Fruit*, Fruit*) { setScore(static_cast<int>(score * 0.5)); }

void MainGameScene::onItemIsCutted(const Point& position, int points, int bonus) {
    // For 5 points and no bonus: 0.3 * 25 + 1 = 8.5, cut to 8, shown as "+8". With a bonus of 2
    // the base stays 8 and the multiplier is 3, so the popup reads "8x3" and 24 are added.
    auto value = [](int x, int y) { return static_cast<int>(0.3 * x * x + 1) * (y + 1); };
    if (bonus <= 0)
        addScore(position, value(points, bonus), 1);
    else
        addScore(position, value(points, 0), bonus + 1);
}


void MainGameScene::onHint() { hud->playMascot("Normal2", true, 4.12f); }

// ---- Look ----------------------------------------------------------------

void MainGameScene::playMusic() const { GameSound::playMusic(kMusic, true); }

