#pragma once

#include "shell/MapPage.h"

// The first page of the map: levels 1 to 20.
class MapScene : public MapPage {
public:
    static const Layout kLayout;
    static Scene* createScene() { return createPageScene<MapScene>(); }
};
