#pragma once

#include <string>

// A bone's setup pose, in its parent's space (y up, degrees counter-clockwise).
struct BoneData {
    std::string name;
    int parent = -1;  // index in the skeleton's bones; -1 for a root
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
};
