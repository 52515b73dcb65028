#pragma once

#include "shell/MapPage.h"

// The last page: no levels yet, only a notice that more are coming.
class MapScene5 : public MapPage {
public:
    static const Layout kLayout;
    static Scene* createScene() { return createPageScene<MapScene5>(); }
};
