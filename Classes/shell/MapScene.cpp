/*
 * Defines the first map page as plain data: left and back both fade to the title screen.
 */
#include "shell/MapScene.h"

#include "shell/MainMenuScene.h"
#include "shell/MapScene1.h"

const MapPage::Layout MapScene::kLayout = {
    "MapScene", 0, "MainMenu.png", "KhungGo.png", nullptr,
    {&MainMenuScene::createScene, Transition::Fade},
    {&MapScene1::createScene, Transition::FromRight},
    {&MainMenuScene::createScene, Transition::Fade},
};
