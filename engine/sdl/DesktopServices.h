#pragma once

#include <memory>

#include "engine/render/ImageDecoder.h"

// Installs the desktop's picture decoder, font rasteriser and sound backend
// into the engine. The program and the tests call it once before loading
// anything; calling it again changes nothing.
void installDesktopServices();
// The decoder the programs read pictures with: PngDecoder, or SDL2_image in
// a build without libdeflate.
std::unique_ptr<ImageDecoder> createPictureDecoder();
