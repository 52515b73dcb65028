#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/RenderBackend.h"

// Fits the view the game was laid out for into an output of any size (a
// window the player resizes, a canvas): the view keeps its shape, takes the
// largest size that fits and is centred, with bars on the two sides left
// over. Output pixels have y growing downwards, design points y upwards.
// An output of the view's own size gives the view's placement unchanged.
class LetterboxTransform {
public:
    // Where the design lands in the view's own frame of
    // view.outputWidth × view.outputHeight pixels: the resolution policy's
    // answer for that frame. Until an output size is set, the output is the
    // view's frame.
    void setView(const FrameInfo& view);
    // In pixels; a size with no area leaves the last good one.
    void setOutputSize(int width, int height);

    // The design's placement in the output, for the renderer.
    const FrameInfo& getFrameInfo() const { return frame_; }
    // Output pixels per view pixel.
    float getFitScale() const { return fit_; }
    // The output pixels the view covers, origin top-left; outside it, bars.
    const Rect& getPictureRect() const { return picture_; }

    Point outputToDesign(const Point& pixel) const;
    Point designToOutput(const Point& design) const;

private:
    void update();

    FrameInfo view_;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    FrameInfo frame_;
    float fit_ = 1;
    Rect picture_;
};
