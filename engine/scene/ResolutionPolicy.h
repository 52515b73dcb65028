#pragma once

enum class ResolutionPolicy {
    // Fill the frame keeping proportions; the overflow is cropped.
    NoBorder,
    // The design height spans the frame; the width follows the frame.
    FixedHeight,
    // The design width spans the frame; the height follows the frame.
    FixedWidth,
    // The whole design is shown, with bars where the frame is wider or taller.
    ShowAll,
};
