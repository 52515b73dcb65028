#pragma once

#include <string>

#include "engine/render/Texture.h"

struct SDL_Surface;

// Any surface's pixels as RGBA rows from the top; reuses the image's buffer.
bool copySurfaceToImage(SDL_Surface* surface, Image& out);
// Writes RGBA pixels as a PNG file; false (logged) when it cannot.
bool saveImageAsPng(const Image& image, const std::string& path);
