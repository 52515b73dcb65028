#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/io/SpriteSheetData.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"

// Frames of the sprite sheets loaded at start, by frame name.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Loads a ".plist" sheet and its texture; false (logged) when it fails.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Loads the sheets as one call each would, in this order (a later sheet's
    // frame replaces an earlier one of the same name), while their pictures
    // decode side by side on worker threads; false when any of them fails.
    bool addSpriteFramesWithFiles(const std::vector<std::string>& plists);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null (logged once per name) when no sheet has the frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const;
    void removeAllSpriteFrames();

private:
    // A parsed sheet (null: it could not be) gets its texture and frames.
    bool finishSheet(const std::string& plist, const SpriteSheetData* sheet, TextureCache::PendingImage& picture);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> reportedMissing_;
};
