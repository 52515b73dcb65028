#pragma once

#include <memory>

#include "engine/render/ImageDecoder.h"

// Installs the picture decoder and SDL2's sound backend into the engine,
// which the desktop and the browser share; calling it again changes nothing.
void installSdlMediaServices();
// The decoder the programs read pictures with: PngDecoder, or SDL2_image in
// a build without libdeflate.
std::unique_ptr<ImageDecoder> createPictureDecoder();
