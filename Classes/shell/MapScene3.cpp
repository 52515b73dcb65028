/*
 * Defines page 3 as data, with the background, row frame and item fruit that page 1 also uses.
 */
#include "shell/MapScene3.h"

#include "shell/MapScene2.h"
#include "shell/MapScene4.h"

const MapPage::Layout MapScene3::kLayout = {
    "MapScene3", 3, "MainMenu-MuaDong.png", "KhungLevelMD.png", "TraiDuaMD.png",
    {&MapScene2::createScene, Transition::FromLeft},
    {&MapScene4::createScene, Transition::FromRight},
    {&MapScene2::createScene, Transition::Fade},
};
