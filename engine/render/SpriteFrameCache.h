#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/render/SpriteFrame.h"

// Frames of the sprite sheets loaded at start, by frame name.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Loads a ".plist" sheet and its texture; false (logged) when it fails.
    bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null (logged once per name) when no sheet has the frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const;
    void removeAllSpriteFrames();

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> reportedMissing_;
};
