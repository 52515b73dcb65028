#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SpriteSheetData.h"
#include "engine/render/TextureCache.h"

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    SpriteSheetData sheet;
    if (!SpriteSheetData::parse(FileUtils::getInstance().getValueMapFromFile(plist), plist, sheet)) {
        logError("Sprite sheet \"%s\" could not be loaded", plist.c_str());
        return false;
    }
    Texture* texture = TextureCache::getInstance().addImage(sheet.textureFile);
    if (!texture) {
        logError("Sprite sheet \"%s\": its picture \"%s\" is missing", plist.c_str(), sheet.textureFile.c_str());
        return false;
    }
    for (const SpriteFrameData& f : sheet.frames) {
        Rect upright(f.rect.origin, f.getUprightSize());
        frames_[f.name] = SpriteFrame::create(texture, upright, f.rotated, f.offset, f.sourceSize);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    if (reportedMissing_.insert(name).second) logError("Sprite frame \"%s\" is in no loaded sheet", name.c_str());
    return nullptr;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }

void SpriteFrameCache::removeAllSpriteFrames() {
    frames_.clear();
    reportedMissing_.clear();
}
