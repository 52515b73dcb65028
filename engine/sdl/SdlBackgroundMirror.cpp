/*
 * Picks the wide upright quads out of those passed in and draws a flipped strip wherever one stops
 * short of the view's top or bottom. The quads themselves are not drawn here. setView has to come
 * first in each frame: it supplies the edges to measure against and empties both lists, and
 * drawGaps does nothing while the view is empty. Within a frame the order of calls matters,
 * because isCovered knows only the pictures already recorded in drawn_.
 */
#include "engine/sdl/SdlBackgroundMirror.h"

#include <algorithm>
#include <cmath>

namespace {
// A background is wider than the view by more than this share; panels,
// branches and frames are at most a little wider than the view.
constexpr float kBackgroundWidth = 1.1f;
// In output pixels; absorbs rounding when edges are compared.
constexpr float kSameLine = 0.5f;
constexpr int kQuadIndices[] = {0, 1, 2, 0, 2, 3};

bool sameLine(float a, float b) { return std::fabs(a - b) < kSameLine; }

// Only the texture coordinates are blended. Position and colour stay those of a, so mirror sets
// the new y itself.
SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    SDL_Vertex out = a;
    out.tex_coord.x = a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t;
    out.tex_coord.y = a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t;
    return out;
}
}  // namespace

void SdlBackgroundMirror::setView(const SDL_Rect& view) {
    view_ = view;
    backgrounds_.clear();
    drawn_.clear();
}

bool SdlBackgroundMirror::isCovered(float left, float right, float row) const {
    for (const SDL_FRect& r : drawn_) {
        // Negative when the spans do not meet. One rectangle must cover more than half the span
        // alone: for a span 1200 wide, over 600. Overlaps are not added up.
        float overlap = std::min(right, r.x + r.w) - std::max(left, r.x);
        if (row >= r.y && row <= r.y + r.h && overlap > (right - left) / 2) return true;
    }
    return false;
}

// Keeps getBackgrounds from handing out a pointer to a destroyed texture. drawn_ holds only
// rectangles, so the area still counts as covered.
void SdlBackgroundMirror::forgetTexture(SDL_Texture* texture) {
    backgrounds_.erase(std::remove_if(backgrounds_.begin(), backgrounds_.end(),
                                      [texture](const Piece& piece) { return piece.texture == texture; }),
                       backgrounds_.end());
}

void SdlBackgroundMirror::drawGaps(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* quads,
                                   std::size_t count) {
    if (!texture || view_.w <= 0 || view_.h <= 0) return;
    for (std::size_t q = 0; q < count; ++q) {
        const SDL_Vertex* corners = quads + q * 4;
        if (!isBackground(corners)) continue;
        float left = corners[0].position.x, right = corners[1].position.x;
        float top = corners[0].position.y, bottom = corners[3].position.y;
        // Looks one pixel beyond the edge. With halves at 0 to 400 and 400 to 800, the lower one
        // finds row 399 covered and gets no strip above. The upper one, drawn first, does get a
        // strip below, and the lower half then lies over it.
        if (top > static_cast<float>(view_.y) + kSameLine && !isCovered(left, right, top - 1))
            mirror(renderer, texture, corners, true);
        if (bottom < static_cast<float>(view_.y + view_.h) - kSameLine && !isCovered(left, right, bottom + 1))
            mirror(renderer, texture, corners, false);
        Piece piece{texture, {}};
        std::copy(corners, corners + 4, piece.corners);
        backgrounds_.push_back(piece);
        // Strips are not entered here. One reaching past the next half would pass for a picture,
        // and that half's outer edge would get no strip.
        drawn_.push_back(SDL_FRect{left, top, right - left, bottom - top});
    }
}

bool SdlBackgroundMirror::isBackground(const SDL_Vertex* c) const {
    bool upright = sameLine(c[0].position.y, c[1].position.y) && sameLine(c[2].position.y, c[3].position.y) &&
                   sameLine(c[0].position.x, c[3].position.x) && sameLine(c[1].position.x, c[2].position.x) &&
                   c[0].position.x < c[1].position.x && c[0].position.y < c[3].position.y;
    // For a view 400 wide, the picture must be wider than about 440.
    return upright && c[1].position.x - c[0].position.x > static_cast<float>(view_.w) * kBackgroundWidth;
}

void SdlBackgroundMirror::mirror(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* c, bool upwards) {
    // Positive, because isBackground requires the top to lie above the bottom; share divides by
    // it.
    float height = c[3].position.y - c[0].position.y;
    float edge = upwards ? c[0].position.y : c[3].position.y;
    float gap = upwards ? edge - static_cast<float>(view_.y) : static_cast<float>(view_.y + view_.h) - edge;
    // The picture's rows nearest its edge, as many as the gap is high (at
    // most all of them), laid beyond the edge the other way up.
    float share = std::min(gap / height, 1.0f);
    const SDL_Vertex& near0 = upwards ? c[0] : c[3];
    const SDL_Vertex& near1 = upwards ? c[1] : c[2];
    // A picture from y 100 to 700 in a view starting at 0 has a gap of 100 and a share of 1/6. The
    // far corners take the texture coordinates one sixth of the way down and are placed at y 0,
    // which turns the strip upside down at its original scale.
    SDL_Vertex far0 = between(near0, upwards ? c[3] : c[0], share);
    SDL_Vertex far1 = between(near1, upwards ? c[2] : c[1], share);
    float beyond = edge + (upwards ? -share : share) * height;
    far0.position.y = beyond;
    far1.position.y = beyond;
    // The corners go round the outline, as kQuadIndices needs to fill the strip with two
    // triangles.
    Piece beyondEdge{texture, {near0, near1, far1, far0}};
    SDL_RenderGeometry(renderer, texture, beyondEdge.corners, 4, kQuadIndices, 6);
    backgrounds_.push_back(beyondEdge);
}
