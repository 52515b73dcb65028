#pragma once

#include <string>

#include "engine/render/Texture.h"

class SdlRenderBackend;

// PNG files written with SDL2_image: the desktop's screenshots and the
// tests' pictures. The browser build writes none and has no SDL2_image.
// Writes RGBA pixels as a PNG file; false (logged) when it cannot.
bool saveImageAsPng(const Image& image, const std::string& path);
// The backend's last finished frame; false (logged) before one.
bool saveLastFrameAsPng(const SdlRenderBackend& backend, const std::string& path);
