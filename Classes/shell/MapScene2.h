#pragma once

#include "shell/MapPage.h"

// The map page of levels 41 to 60.
class MapScene2 : public MapPage {
public:
    static const Layout kLayout;
    static Scene* createScene() { return createPageScene<MapScene2>(); }
};
