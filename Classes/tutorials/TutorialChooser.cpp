/*
 * Picks a level's screen by a chain of early returns over the played flags in theUserData and the
 * stage's items, so the order of the tests is the order of teaching. The flags are only read here.
 */
#include "tutorials/TutorialChooser.h"

#include "board/ItemType.h"
#include "board/Stage.h"
#include "levelplay/UserData.h"
#include "tutorials/BombTutorial.h"
#include "tutorials/HandTutorial.h"
#include "tutorials/HourglassTutorial.h"
#include "tutorials/KnifeTutorial.h"

MainGameScene* TutorialChooser::chooseLayer(int level, const Stage& stage) {
    if (!theUserData.isPlayedHandTutorial()) return HandTutorial::create(level, stage);
    if (!theUserData.isPlayedKnifeTutorial() && stage.hasItem(ItemType::KNIFE.getID()))
        return KnifeTutorial::create(level, stage);
    if (!theUserData.isPlayedBombTutorial() && stage.hasItem(ItemType::BOMB.getID()))
        return BombTutorial::create(level, stage);
    // Both items are required: an hourglass without a peach leads on to the plain screen.
    if (!theUserData.isPlayedHourglassTutorial() && stage.hasItem(ItemType::HOURGLASS.getID()) &&
        stage.hasItem(ItemType::PEACH.getID()))
        return HourglassTutorial::create(level, stage);
    return MainGameScene::create(level, stage);
}
