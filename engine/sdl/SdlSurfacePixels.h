#pragma once

#include "engine/render/Texture.h"

struct SDL_Surface;

// Any surface's pixels as RGBA rows from the top; reuses the image's buffer.
bool copySurfaceToImage(SDL_Surface* surface, Image& out);
