#pragma once

#include "levelplay/GamePanel.h"

class IStartGameTargetListener;
class Label;
class PopupButton;
class RectangleNode;
class SkeletonData;

// The panel before each level: its number, target and limit, a tip with
// small pictures of the items it speaks of, and the play button. The board
// stays paused while it is up.
class StartGameTarget : public GamePanel {
public:
    static constexpr int kPlayAction = 0;

    static StartGameTarget* create();

    // `time` 0 or less: the level counts moves.
    void construct(IStartGameTargetListener* listener, int target, int time, int moves);
    void flyIn();
    void flyOut();
    // The tip for a zero-based level index.
    void addTips(int level);
    void onActionPerformed(EngineObject* sender, int actionId) override;

    RectangleNode* getContainer() const { return container; }
    PopupButton* getPlayButton() const { return playButton; }
    Label* getTipLabel() const { return tipLabel; }

private:
    void addIcon(SkeletonData* data, const Point& offset);

    IStartGameTargetListener* listener = nullptr;
    RectangleNode* container = nullptr;
    PopupButton* playButton = nullptr;
    Label* tipLabel = nullptr;
};
