#pragma once

#include "shell/MapPage.h"

// The map page of levels 81 to 100.
class MapScene4 : public MapPage {
public:
    static const Layout kLayout;
    static Scene* createScene() { return createPageScene<MapScene4>(); }
};
