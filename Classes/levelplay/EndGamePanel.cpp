/*
 * Sets up the common part of an end panel in open() and stores the listener, which may be null,
 * that goHome() tells to quit after hiding the panel.
 */
#include "levelplay/EndGamePanel.h"

#include "common/GameSound.h"
#include "levelplay/IEndGameListener.h"

Point EndGamePanel::open(IEndGameListener* endListener, const char* titleFrame) {
    blockTouches();
    enableKeys();
    listener = endListener;
    Size window = getWindowSize();
    Point middle(window.width / 2, window.height / 2);
    container = addContainer(this);
    addPicture(titleFrame, this, Point(middle.x, middle.y + 300));
    return middle;
}

void EndGamePanel::onBackPressed() { goHome(); }

void EndGamePanel::goHome() {
    onDisappear();
    if (listener) listener->onQuitGame();
    GameSound::playEffect(kClickSound);
}
