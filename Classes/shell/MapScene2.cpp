/*
 * Defines page 2 as data; left and back both lead to MapScene1 and differ only in transition.
 */
#include "shell/MapScene2.h"

#include "shell/MapScene1.h"
#include "shell/MapScene3.h"

const MapPage::Layout MapScene2::kLayout = {
    "MapScene2", 2, "MainMenu.png", "KhungGo.png", nullptr,
    {&MapScene1::createScene, Transition::FromLeft},
    {&MapScene3::createScene, Transition::FromRight},
    {&MapScene1::createScene, Transition::Fade},
};
