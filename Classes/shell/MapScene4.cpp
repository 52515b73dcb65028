/*
 * Defines page 4 as data; left and back are the same destination here, down to the transition.
 */
#include "shell/MapScene4.h"

#include "shell/MapScene3.h"
#include "shell/MapScene5.h"

const MapPage::Layout MapScene4::kLayout = {
    "MapScene4", 4, "MainMenu.png", "KhungGo.png", nullptr,
    {&MapScene3::createScene, Transition::FromLeft},
    {&MapScene5::createScene, Transition::FromRight},
    {&MapScene3::createScene, Transition::FromLeft},
};
