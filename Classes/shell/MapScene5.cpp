/*
 * Defines the page without levels as data; right has no scene function to call.
 */
#include "shell/MapScene5.h"

#include "shell/MapScene4.h"

const MapPage::Layout MapScene5::kLayout = {
    "MapScene5", -1, "MainMenu-MuaDong.png", "KhungGo.png", nullptr,
    {&MapScene4::createScene, Transition::FromLeft},
    {nullptr, Transition::None},
    {&MapScene4::createScene, Transition::FromLeft},
};
