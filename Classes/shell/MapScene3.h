#pragma once

#include "shell/MapPage.h"

// The winter page of levels 61 to 80.
class MapScene3 : public MapPage {
public:
    static const Layout kLayout;
    static Scene* createScene() { return createPageScene<MapScene3>(); }
};
