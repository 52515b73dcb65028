#pragma once

class MainGameScene;
class Stage;

// Which screen plays a level: the first tutorial not played yet whose items
// the stage draws (the hand tutorial first, whatever the level), else the
// plain play screen. Level play asks it through MainGameScene's chooser.
class TutorialChooser {
public:
    TutorialChooser() = delete;

    static MainGameScene* chooseLayer(int level, const Stage& stage);
};
