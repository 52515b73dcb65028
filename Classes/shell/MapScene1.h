#pragma once

#include "shell/MapPage.h"

// The winter page of levels 21 to 40; its back key goes straight to the title.
class MapScene1 : public MapPage {
public:
    static const Layout kLayout;
    static Scene* createScene() { return createPageScene<MapScene1>(); }
};
