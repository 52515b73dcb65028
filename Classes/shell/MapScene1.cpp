/*
 * Defines page 1 as data, giving each item one fruit; left returns to MapScene while back skips
 * it.
 */
#include "shell/MapScene1.h"

#include "shell/MainMenuScene.h"
#include "shell/MapScene.h"
#include "shell/MapScene2.h"

const MapPage::Layout MapScene1::kLayout = {
    "MapScene1", 1, "MainMenu-MuaDong.png", "KhungLevelMD.png", "TraiDuaMD.png",
    {&MapScene::createScene, Transition::FromLeft},
    {&MapScene2::createScene, Transition::FromRight},
    {&MainMenuScene::createScene, Transition::Fade},
};
