#pragma once

#include "controls/AbstractButton.h"
#include "engine/base/Geometry.h"

class Label;
class Layer;
class ProgressTimer;
class SceneNode;
class SkeletonAnimation;
class Sprite;
class Stage;

// The play screen's heads-up display: the frames around the board, the
// level, target and score plates with their labels, stars, score bar and
// mascot, the counter of moves or time with the clock bar, and the winter
// look. It builds its nodes on the screen and shows what the rules say.
class PlayScreenHud {
public:
    PlayScreenHud(Layer& screen, const Stage& stage);

    // Behind and in front of the board; built first, then again for winter.
    void buildFrames(const char* frameName);
    // The plates, the counter and the clock bar; the level plate holds the
    // pause and sound buttons.
    void buildPlates(int level, const ButtonCallback& onAction);
    void setSnowTheme();

    void showTarget(int number, int value);
    void setStarsEarned(int count);
    void playBurst(SceneNode* plate);
    void playMascot(const char* first, bool loop, float normalDelay);
    void resetMascot();

    // The right end of a bar's filled part, at mid-height, in its parent's space.
    static Point getStubPosition(ProgressTimer* bar);

    Sprite* getScorePlate() const { return scorePlate; }
    Sprite* getTargetPlate() const { return targetPlate; }
    Label* getLevelLabel() const { return levelLabel; }
    Label* getTargetLabel() const { return targetLabel; }
    Label* getTargetCaption() const { return targetCaption; }
    Label* getScoreLabel() const { return scoreLabel; }
    Label* getCounterLabel() const { return counterLabel; }
    Label* getCounterCaption() const { return counterCaption; }
    ProgressTimer* getTimeBar() const { return timeBar; }
    ProgressTimer* getScoreBar() const { return scoreBar; }
    Sprite* getStar(int index) const;
    // Null when its skeleton files are missing.
    SkeletonAnimation* getMascot() const { return mascot; }

private:
    void buildLevelPlate(int level, const ButtonCallback& onAction);
    void buildTargetPlate();
    void buildScorePlate();
    void buildCounter();
    void buildClockBar();
    Label* makeLabel(const char* text, float size, SceneNode* parent, const Point& position, int z = 0);

    Layer& screen_;
    const Stage& stage;
    Sprite* scorePlate = nullptr;
    Sprite* targetPlate = nullptr;
    Sprite* levelPlate = nullptr;
    Label* levelLabel = nullptr;
    Label* targetLabel = nullptr;
    Label* targetCaption = nullptr;
    Label* scoreLabel = nullptr;
    Label* counterLabel = nullptr;
    Label* counterCaption = nullptr;
    ProgressTimer* timeBar = nullptr;
    ProgressTimer* scoreBar = nullptr;
    Sprite* star1 = nullptr;
    Sprite* star2 = nullptr;
    Sprite* star3 = nullptr;
    Sprite* lowerFrame = nullptr;
    Sprite* upperFrame = nullptr;
    Sprite* boardFrame = nullptr;
    SkeletonAnimation* mascot = nullptr;
};
