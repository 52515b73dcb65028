#pragma once

#include <memory>
#include <typeinfo>

#include "engine/render/FontRasterizer.h"
#include "engine/render/ImageDecoder.h"
#include "engine/sdl/SdlFontRasterizer.h"
#include "engine/sdl/SdlMediaServices.h"
#include "resources/ResourceManager.h"
#include "shell/AppDelegate.h"

// Whether the real fonts are drawn; some screens are tested without them.
enum class Fonts { Drawn, NotDrawn };

// Real pictures decode (sprite sheets need them for their frames, so
// buttons exist), and with Fonts::Drawn real text is drawn.
inline void installDecoders(Fonts fonts) {
    std::unique_ptr<ImageDecoder> real = createPictureDecoder();
    const ImageDecoder* installed = ImageDecoder::getInstance();
    const ImageDecoder& wanted = *real;
    if (!installed || typeid(*installed) != typeid(wanted)) ImageDecoder::setInstance(std::move(real));
    if (fonts == Fonts::Drawn && !dynamic_cast<SdlFontRasterizer*>(FontRasterizer::getInstance()))
        FontRasterizer::setInstance(std::make_unique<SdlFontRasterizer>());
}

// Every sprite sheet, the shared skeletons and the scenes' builders, as
// start-up loads them. The shared data is read once a run: as in the game,
// it lives until the end.
inline void loadGameContent() {
    if (!g_pGameNameData) ResourceManager::LoadResources();
    AppDelegate::loadSpriteSheets();
    AppDelegate::connectScenes();
}
