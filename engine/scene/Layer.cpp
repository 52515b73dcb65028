#include "engine/scene/Layer.h"

#include "engine/base/CreateAutoreleased.h"

Layer* Layer::create() {
    return createAutoreleased<Layer>([](Layer& layer) { return layer.init(); });
}

bool Layer::init() {
    coverWindow();
    return true;
}
