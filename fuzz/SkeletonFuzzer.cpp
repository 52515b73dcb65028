// Skeleton files with their atlas: the input is the JSON text, a NUL byte,
// then the atlas text (no NUL: the atlas is empty).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(text, '\0', size);
    std::size_t jsonSize = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : size;
    std::string json(text, jsonSize);
    std::string atlas = nul ? std::string(text + jsonSize + 1, size - jsonSize - 1) : std::string();

    if (SkeletonData* skeletonData = SkeletonData::createFromText(json, atlas, 1)) {
        // A loaded skeleton must pose without reading past its own data, on
        // keys and between them.
        Skeleton skeleton(skeletonData);
        skeleton.updateWorldTransform();
        for (const Animation& animation : skeletonData->getAnimations()) {
            float duration = animation.getDuration();
            FUZZ_CHECK(std::isfinite(duration) && duration >= 0);
            for (float time : {0.0f, duration * 0.37f, duration * 0.71f, duration, duration + 1}) {
                animation.apply(skeleton, time);
                skeleton.updateWorldTransform();
            }
            skeleton.setToSetupPose();
        }
    }
    AutoreleasePool::getInstance().drain();
    return 0;
}
