/*
 * Builds two-pixel SDL surfaces in memory and checks that copySurfaceToImage turns them into RGBA
 * bytes, with the transparency taken from palette alphas or from a colour key. The builders hand
 * their surfaces over to the test loop, which frees them after the comparison.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/sdl/SdlSurfacePixels.h"

namespace {
// Two pixels, the second of the palette's (or key's) transparent colour.
SDL_Surface* palettePicture(bool colourKey) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8);
    // With a colour key both palette alphas are 255, so the 0 expected for the second pixel can
    // come only from the key. Without one, the 128 has to come through from the palette.
    const SDL_Color colours[2] = {{10, 20, 30, 255}, {40, 50, 60, colourKey ? Uint8{255} : Uint8{128}}};
    SDL_SetPaletteColors(surface->format->palette, colours, 0, 2);
    static_cast<Uint8*>(surface->pixels)[0] = 0;
    static_cast<Uint8*>(surface->pixels)[1] = 1;
    // The key of an indexed surface is a palette index, not a packed colour.
    if (colourKey) SDL_SetColorKey(surface, SDL_TRUE, 1);
    return surface;
}

SDL_Surface* keyedRgbPicture() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 24, SDL_PIXELFORMAT_RGB24);
    const Uint8 pixels[6] = {10, 20, 30, 40, 50, 60};
    std::copy(pixels, pixels + 6, static_cast<Uint8*>(surface->pixels));
    // For RGB the key must be packed in the surface's own format.
    SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 40, 50, 60));
    return surface;
}
}  // namespace

// What SDL2_image gives for palette pictures and for a tRNS colour comes
// out with its colours and transparency.
TEST(SurfacePixels, PalettesAndColourKeysBecomeRgba) {
    const struct {
        const char* what;
        SDL_Surface* surface;
        std::vector<std::uint8_t> pixels;
    } cases[] = {
        {"a palette with alphas", palettePicture(false), {10, 20, 30, 255, 40, 50, 60, 128}},
        {"a palette with a colour key", palettePicture(true), {10, 20, 30, 255, 40, 50, 60, 0}},
        {"RGB with a colour key", keyedRgbPicture(), {10, 20, 30, 255, 40, 50, 60, 0}},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.surface, nullptr) << c.what << ": " << SDL_GetError();
        Image image;
        EXPECT_TRUE(copySurfaceToImage(c.surface, image)) << c.what;
        EXPECT_EQ(image.width, 2) << c.what;
        EXPECT_EQ(image.pixels, c.pixels) << c.what;
        SDL_FreeSurface(c.surface);
    }
}
