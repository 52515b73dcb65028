/*
 * Builds the frames, plates, counter and clock bar as nodes on the screen layer, then changes
 * their text, pictures and animation when asked. buildPlates must have run before showTarget,
 * setStarsEarned or setSnowTheme, which use the plates, labels and stars without a null check; the
 * mascot is tested at each use, as its files may be missing. setSnowTheme goes through buildFrames
 * again, which reuses the sprites of an earlier call. The plain pointers kept here are for access
 * only, and nothing in the class deletes a node.
 */
#include "levelplay/PlayScreenHud.h"

#include <algorithm>

#include "board/Stage.h"
#include "common/StringHelper.h"
#include "controls/PopupButton.h"
#include "controls/ToogleButton.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "levelplay/MainGameScene.h"
#include "levelplay/UserData.h"
#include "resources/DesignResolution.h"

namespace {
const char* const kFont = "fonts/Marker Felt.ttf";
const char* const kDarkStar = "NgoiSaoDen.png";
const char* const kGoldStar = "NgoiSaoVang.png";
const char* const kBurst = "particles/saono3.plist";
// Screen height at which the frame picture is split into a part drawn at z -1 and a part drawn at
// z 1.
constexpr float kFrameCut = 648;

// The tablet design stands the plates lower.
float tabletOffset() { return l_bDesignForTablets ? 40 : 0; }

Sprite* frameSprite(const char* name) { return Sprite::createWithSpriteFrameName(name); }
}  // namespace

// Both arguments are held by reference, so the screen and the stage must outlive the display.
PlayScreenHud::PlayScreenHud(Layer& screen, const Stage& levelStage) : screen_(screen), stage(levelStage) {}

void PlayScreenHud::buildPlates(int level, const ButtonCallback& onAction) {
    buildLevelPlate(level, onAction);
    buildTargetPlate();
    buildScorePlate();
    buildCounter();
    buildClockBar();
}

void PlayScreenHud::resetMascot() {
    if (mascot) mascot->setSlotsToSetupPose();
}

void PlayScreenHud::showTarget(int number, int value) {
    targetCaption->setString(getString("Target %d", number));
    targetLabel->setString(getString("%d", value));
}

// Sets all three stars on each call, so it can take stars back as well as give them: a count of 2
// makes star1 and star2 gold and star3 dark, and 0 darkens them all.
void PlayScreenHud::setStarsEarned(int count) {
    Sprite* stars[] = {star1, star2, star3};
    for (int i = 0; i < 3; ++i)
        stars[i]->setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(i < count ? kGoldStar : kDarkStar));
}

// The index counts from one; anything outside 1 to 3 gives null.
Sprite* PlayScreenHud::getStar(int index) const {
    Sprite* stars[] = {star1, star2, star3};
    return index >= 1 && index <= 3 ? stars[index - 1] : nullptr;
}

void PlayScreenHud::playBurst(SceneNode* plate) {
    ParticleSystem* burst = ParticleSystem::create(kBurst);
    if (!burst) return;
    // The burst leaves the plate by itself when it ends, so no pointer to it is kept.
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(80, 30);
    plate->addChild(burst, 20);
}

// Steps back from the bar's position to its lower left corner, then right by the filled width. A
// 200 by 20 bar at (300, 100) with a centred anchor and 25 percent has its corner at (200, 90),
// and adding (50, 10) gives (250, 100). This holds for bars that fill from the left, as both bars
// here do, and takes no account of scale.
Point PlayScreenHud::getStubPosition(ProgressTimer* bar) {
    const Size& size = bar->getContentSize();
    Point anchor(bar->getAnchorPoint().x * size.width, bar->getAnchorPoint().y * size.height);
    return bar->getPosition() - anchor + Point(bar->getPercentage() * 0.01f * size.width, size.height * 0.5f);
}

void PlayScreenHud::playMascot(const char* first, bool loop, float normalDelay) {
    if (!mascot) return;
    mascot->setAnimation(0, first, loop);
    // Queued on the same track, so "Normal" takes over from the first animation, even a looping
    // one, and the mascot ends up idling.
    mascot->addAnimation(0, "Normal", true, normalDelay);
}

Label* PlayScreenHud::makeLabel(const char* text, float size, SceneNode* parent, const Point& position, int z) {
    Label* label = Label::createWithTTF(text, kFont, size);
    label->setAnchorPoint(Point(0.5f, 0.5f));
    label->setPosition(position);
    parent->addChild(label, z);
    return label;
}

// The position is set before the picture is looked up, so a missing picture is logged and leaves
// the sprites with whatever they showed before.
void PlayScreenHud::buildFrames(const char* frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    float visibleWidth = Director::getInstance().getVisibleSize().width;
    // Made once; a later call only gives the two sprites a new picture instead of stacking a
    // second pair.
    if (!lowerFrame) {
        lowerFrame = Sprite::create();
        upperFrame = Sprite::create();
        screen_.addChild(lowerFrame, -1);
        screen_.addChild(upperFrame, 1);
    }
    // The lower part hangs from the cut line by its top edge and the upper part stands on it by
    // its bottom edge, so they meet there whatever the picture's height.
    lowerFrame->setAnchorPoint(Point(0.5f, 1));
    lowerFrame->setPosition(visibleWidth / 2, kFrameCut);
    upperFrame->setAnchorPoint(Point(0.5f, 0));
    upperFrame->setPosition(visibleWidth / 2, kFrameCut);
    if (!frame) {
        logError("Missing picture %s", frameName);
        return;
    }
    // Both halves share the frame's texture; the texture's y runs downwards.
    const Rect& rect = frame->getRect();
    // A picture 960 high gives the lower sprite its bottom 648 rows, starting 312 rows down, and
    // the upper sprite the first 312. One only 600 high goes wholly to the lower sprite; without
    // the minimum the upper height would be negative.
    float cut = std::min(kFrameCut, rect.size.height);
    lowerFrame->setTexture(frame->getTexture());
    lowerFrame->setTextureRect(Rect(rect.origin.x, rect.origin.y + rect.size.height - cut, rect.size.width, cut));
    upperFrame->setTexture(frame->getTexture());
    upperFrame->setTextureRect(Rect(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height - cut));
    // Placed by the size of the first picture that was found and left there when the picture
    // changes later.
    if (!boardFrame) {
        boardFrame = frameSprite("MaTran.png");
        boardFrame->setPosition(rect.size.width / 2, rect.size.height / 2 - 145);
        lowerFrame->addChild(boardFrame);
    }
}

void PlayScreenHud::buildLevelPlate(int level, const ButtonCallback& onAction) {
    SpriteFrame* screen = SpriteFrameCache::getInstance().getSpriteFrameByName("MainMenu.png");
    // Plates are placed down from the top of the main picture. At a height of 1000 this one stands
    // at 860, or 820 in the tablet design. A missing picture counts as 0, which puts the plate
    // below the screen.
    float height = screen ? screen->getOriginalSize().height : 0;
    levelPlate = frameSprite("BangSound.png");
    levelPlate->setPosition(70, height - 140 - tabletOffset());
    screen_.addChild(levelPlate, 2);
    levelLabel = makeLabel(getString("%d", level), 28, levelPlate, Point(91, 29));
    // Hidden here and left to the caller, who reaches it through getLevelLabel; the target and
    // score labels start the same way.
    levelLabel->setVisible(false);
    makeLabel("LV.", 28, levelPlate, Point(40, 29));
    PopupButton* pauseButton = PopupButton::create("Pause.png", onAction);
    if (pauseButton) {
        pauseButton->setActionID(MainGameScene::kPauseAction);
        pauseButton->setPosition(35, 95);
        levelPlate->addChild(pauseButton);
    }
    ToogleButton* soundButton = ToogleButton::create("SoundOn.png", "SoundOff.png", "EffectTouch.png", onAction);
    if (soundButton) {
        soundButton->setActionID(MainGameScene::kSoundAction);
        soundButton->setPosition(85, 95);
        // Taken from the user's settings, so the button shows the sound state already in force
        // when a level opens.
        soundButton->setTurnOnOff(theUserData.isSoundOn());
        levelPlate->addChild(soundButton);
    }
}

void PlayScreenHud::buildTargetPlate() {
    SpriteFrame* screen = SpriteFrameCache::getInstance().getSpriteFrameByName("MainMenu.png");
    float height = screen ? screen->getOriginalSize().height : 0;
    float visibleWidth = Director::getInstance().getVisibleSize().width;
    targetPlate = frameSprite("BangTarGet.png");
    targetPlate->setAnchorPoint(Point(0.5f, 0.5f));
    targetPlate->setPosition(visibleWidth / 2, height - 125 - tabletOffset());
    screen_.addChild(targetPlate, 2);
    targetLabel = makeLabel(getString("%d", stage.getTarget()), 28, targetPlate, Point(100, 28), 2);
    targetLabel->setVisible(false);
    targetCaption = makeLabel("Target 1", 30, targetPlate, Point(100, 65));
}

void PlayScreenHud::buildScorePlate() {
    SpriteFrame* screen = SpriteFrameCache::getInstance().getSpriteFrameByName("MainMenu.png");
    float height = screen ? screen->getOriginalSize().height : 0;
    float visibleWidth = Director::getInstance().getVisibleSize().width;
    scorePlate = frameSprite("BangScore.png");
    // Lowered by only half the tablet offset, 20 instead of the 40 used for the other two plates.
    scorePlate->setPosition(visibleWidth - 80, height - 300 - tabletOffset() / 2);
    screen_.addChild(scorePlate, 2);

    // The third target is the full length of the star scale, and at least 1 to avoid dividing by
    // zero. With targets 1000, 2000 and 4000, star1 stands at 48.25 and star2 at 81.5, while star3
    // is fixed at 148, which is 133 + 15.
    float top = static_cast<float>(std::max(stage.getTarget3(), 1));
    star3 = frameSprite(kDarkStar);
    star3->setPosition(148, 60);
    star3->setScale(0.8f);
    star2 = frameSprite(kDarkStar);
    star2->setPosition(stage.getTarget2() * 133 / top + 15, 59);
    star2->setScale(0.7f);
    star1 = frameSprite(kDarkStar);
    star1->setPosition(stage.getTarget() * 133 / top + 15, 58);
    star1->setScale(0.6f);
    for (Sprite* star : {star3, star2, star1}) scorePlate->addChild(star);

    scoreBar = ProgressTimer::create(frameSprite("scorebar.png"));
    scoreBar->setType(ProgressTimer::Type::Bar);
    // A midpoint at the left and change along x only make the bar grow rightwards; getStubPosition
    // relies on this.
    scoreBar->setMidpoint(Point(0, 0));
    scoreBar->setBarChangeRate(Point(1, 0));
    scoreBar->setPosition(81, 31);
    scorePlate->addChild(scoreBar);

    scoreLabel = makeLabel("0", 28, scorePlate, Point(85, 28), 2);
    scoreLabel->setVisible(false);

    mascot = SkeletonAnimation::createWithFiles("spines/ConCu.json", "spines/ConCu.atlas");
    if (mascot) {
        mascot->setPosition(85, 80);
        mascot->setAnimation(0, "Normal", true);
        scorePlate->addChild(mascot, 2);
    }
}

void PlayScreenHud::buildCounter() {
    float visibleWidth = Director::getInstance().getVisibleSize().width;
    // Loaded as a picture file of its own, as are the clock bar's parts, whereas the plates come
    // from the sprite frame cache.
    Sprite* box = Sprite::create("KhungMove.png");
    box->setPosition(visibleWidth / 2 - 218, 690);
    screen_.addChild(box, 2);
    counterCaption = makeLabel("Moves", 22, box, Point(50, 74));
    counterLabel = makeLabel("0", 23, box, Point(54, 35));
}

void PlayScreenHud::buildClockBar() {
    Point place(Director::getInstance().getVisibleSize().width / 2 + 40, 680);
    Sprite* back = Sprite::create("ThanhThoiGian2.png");
    back->setPosition(place);
    screen_.addChild(back, 1);
    timeBar = ProgressTimer::create(Sprite::create("DuongXanh.png"));
    timeBar->setType(ProgressTimer::Type::Bar);
    timeBar->setMidpoint(Point(0, 0));
    timeBar->setBarChangeRate(Point(1, 0));
    timeBar->setPercentage(100);
    timeBar->setPosition(place);
    screen_.addChild(timeBar, 2);
    // Shares z 2 with the bar and is added after it, so it is drawn over the fill; added earlier,
    // it would be covered.
    Sprite* front = Sprite::create("ThanhThoiGian1.png");
    front->setPosition(place);
    screen_.addChild(front, 2);
}

// A plate whose winter frame is missing keeps its usual look. Each call adds a new set of ice
// pieces, so it should run once per screen.
void PlayScreenHud::setSnowTheme() {
    auto setFrame = [](Sprite* sprite, const char* name) {
        if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) sprite->setSpriteFrame(frame);
    };
    setFrame(scorePlate, "BangScoreMD.png");
    setFrame(targetPlate, "BangTarGetMD.png");
    setFrame(levelPlate, "BangSoundMD.png");
    buildFrames("MainMenu-MuaDong.png");

    struct IcePiece {
        const char* frame;
        Point anchor;
        bool flipped;
        Point offset;
        int z;
    };
    const IcePiece pieces[] = {
        {"Thanh1.png", Point(0, 0.5f), false, Point(-257, -258), 1},
        {"Thanh1.png", Point(0, 0.5f), true, Point(-257, 258), 1},
        {"Thanh2.png", Point(0.5f, 0), false, Point(-257, -258), 1},
        {"Thanh2.png", Point(0.5f, 0), true, Point(258, -258), 1},
        {"3.png", Point(0.5f, 0.5f), false, Point(-258, -252), 1},
        {"4.png", Point(0.5f, 0.5f), false, Point(258, -252), 1},
        {"2.png", Point(0.5f, 0.5f), false, Point(-258, 252), 1},
        {"1.png", Point(0.5f, 0.5f), false, Point(258, 252), 1},
        {"Chot1.png", Point(0.5f, 0.5f), false, Point(-145, 295), 2},
        {"Chot1.png", Point(0.5f, 0.5f), true, Point(228, 295), 2},
    };
    // The pieces are placed around this point. On a screen 640 wide it is (320, 385), so the first
    // strip has its left end at (63, 127) and, by its anchor, reaches right from there.
    Point centre(Director::getInstance().getVisibleSize().width / 2, 385);
    for (const IcePiece& piece : pieces) {
        Sprite* sprite = frameSprite(piece.frame);
        sprite->setAnchorPoint(piece.anchor);
        sprite->setFlippedX(piece.flipped);
        sprite->setPosition(centre + piece.offset);
        screen_.addChild(sprite, piece.z);
    }
}
