/*
 * Scales and centres the view's frame inside the output, then converts points between the two.
 * Both setters end in update(), which rebuilds the frame, fit and picture from the stored view and
 * output size, so the order in which they are called does not matter.
 */
#include "engine/render/LetterboxTransform.h"

#include <algorithm>
#include <cmath>

void LetterboxTransform::setView(const FrameInfo& view) {
    view_ = view;
    // Only an unset size is filled from the view; once there is one, a later view keeps it.
    if (outputWidth_ <= 0 || outputHeight_ <= 0) {
        outputWidth_ = view.outputWidth;
        outputHeight_ = view.outputHeight;
    }
    update();
}

void LetterboxTransform::setOutputSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    outputWidth_ = width;
    outputHeight_ = height;
    update();
}

void LetterboxTransform::update() {
    frame_ = view_;
    fit_ = 1;
    picture_ = Rect(0, 0, static_cast<float>(view_.outputWidth), static_cast<float>(view_.outputHeight));
    // A view without area would divide by zero below; it is passed on unchanged with a fit of 1.
    if (view_.outputWidth <= 0 || view_.outputHeight <= 0) return;

    float viewW = static_cast<float>(view_.outputWidth), viewH = static_cast<float>(view_.outputHeight);
    float outW = static_cast<float>(outputWidth_), outH = static_cast<float>(outputHeight_);
    // The tighter direction decides: a 400 × 300 view in a 1000 × 600 output gets min(2.5, 2) = 2,
    // so it covers 800 × 600 with bars 100 wide left and right.
    fit_ = std::min(outW / viewW, outH / viewH);
    float offsetX = (outW - viewW * fit_) / 2, offsetY = (outH - viewH * fit_) / 2;
    picture_ = Rect(offsetX, offsetY, viewW * fit_, viewH * fit_);

    frame_.outputWidth = outputWidth_;
    frame_.outputHeight = outputHeight_;
    frame_.scaleX = view_.scaleX * fit_;
    frame_.scaleY = view_.scaleY * fit_;
    frame_.viewportX = offsetX + view_.viewportX * fit_;
    frame_.viewportY = offsetY + view_.viewportY * fit_;
    // The view's own clip, carried over: its bars and the bars around it. A
    // view with no clip covers its whole frame, which here is not the whole
    // output.
    bool clipped = view_.clipWidth > 0 && view_.clipHeight > 0;
    float clipX = clipped ? view_.clipX : 0;
    float clipY = clipped ? view_.clipY : 0;
    float clipWidth = clipped ? view_.clipWidth : view_.outputWidth;
    float clipHeight = clipped ? view_.clipHeight : view_.outputHeight;
    // The edges are rounded and the size is taken from them, so the far edge lands on its own
    // nearest pixel instead of adding up two roundings.
    int left = static_cast<int>(std::lround(offsetX + clipX * fit_));
    int top = static_cast<int>(std::lround(offsetY + clipY * fit_));
    int right = static_cast<int>(std::lround(offsetX + (clipX + clipWidth) * fit_));
    int bottom = static_cast<int>(std::lround(offsetY + (clipY + clipHeight) * fit_));
    frame_.clipX = left;
    frame_.clipY = top;
    frame_.clipWidth = right - left;
    frame_.clipHeight = bottom - top;
}

Point LetterboxTransform::outputToDesign(const Point& pixel) const {
    // viewportY counts from the bottom, so y is flipped first: with height 600, viewportY 0 and
    // scaleY 2, pixel y 100 becomes design y 250.
    return Point((pixel.x - frame_.viewportX) / frame_.scaleX,
                 (static_cast<float>(frame_.outputHeight) - pixel.y - frame_.viewportY) / frame_.scaleY);
}

// The exact inverse of outputToDesign(); change the two together.
Point LetterboxTransform::designToOutput(const Point& design) const {
    return Point(frame_.viewportX + design.x * frame_.scaleX,
                 static_cast<float>(frame_.outputHeight) - (frame_.viewportY + design.y * frame_.scaleY));
}
