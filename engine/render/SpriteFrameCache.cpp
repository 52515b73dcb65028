#include "engine/render/SpriteFrameCache.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SpriteSheetData.h"
#include "engine/render/TextureCache.h"

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return addSpriteFramesWithFiles({plist}); }

namespace {
// Pictures decode side by side, but never more of their pixels at once
// than this: a little more than the largest sheet, so peak memory stays
// below what one picture decoded by the image library costs (it holds two
// copies of the pixels while decoding).
const std::size_t kDecodedBytesInFlight = std::size_t{8} << 20;
// That leaves room for a few pictures at once: more threads would only add
// their start-up and their memory.
const std::size_t kMostWorkers = 3;
}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFiles(const std::vector<std::string>& plists) {
    struct Sheet {
        bool parsed = false;
        SpriteSheetData data;
        std::size_t pixelBytes = 0;
        TextureCache::PendingImage picture;
    };
    // This thread parses the frame lists and finishes the sheets in order,
    // working while it waits; the workers decode the pictures meanwhile.
    std::size_t others = plists.empty() ? 0 : plists.size() - 1;
    std::size_t threads = std::min({std::size_t{WorkerPool::availableThreads()}, others, kMostWorkers});
    WorkerPool workers(static_cast<unsigned>(threads));
    std::vector<Sheet> sheets(plists.size());
    std::size_t finished = 0;
    std::size_t bytesInFlight = 0;
    bool all = true;
    auto finishOldest = [&] {
        Sheet& sheet = sheets[finished];
        all = finishSheet(plists[finished], sheet.parsed ? &sheet.data : nullptr, sheet.picture) && all;
        bytesInFlight -= sheet.pixelBytes;
        ++finished;
    };
    for (std::size_t i = 0; i < plists.size(); ++i) {
        Sheet& sheet = sheets[i];
        ReadResult<SpriteSheetData> data =
            SpriteSheetData::parse(FileUtils::getInstance().getValueMapFromFile(plists[i]), plists[i]);
        sheet.parsed = data.isOk();
        if (!sheet.parsed) {
            logError("%s", data.getError().c_str());
            continue;
        }
        sheet.data = std::move(data).getValue();
        sheet.pixelBytes = static_cast<std::size_t>(sheet.data.textureSize.width * sheet.data.textureSize.height) * 4;
        while (finished < i && bytesInFlight + sheet.pixelBytes > kDecodedBytesInFlight) finishOldest();
        // The picture this thread will wait for first it decodes itself.
        WorkerPool::Runner runner = finished == i ? WorkerPool::Runner::Waiter : WorkerPool::Runner::AnyThread;
        sheet.picture = TextureCache::getInstance().requestImage(sheet.data.textureFile, workers, runner);
        bytesInFlight += sheet.pixelBytes;
    }
    while (finished < sheets.size()) finishOldest();
    return all;
}

bool SpriteFrameCache::finishSheet(const std::string& plist, const SpriteSheetData* sheet,
                                   TextureCache::PendingImage& picture) {
    if (!sheet) {
        logError("Sprite sheet \"%s\" could not be loaded", plist.c_str());
        return false;
    }
    Texture* texture = TextureCache::getInstance().finishImage(picture);
    if (!texture) {
        logError("Sprite sheet \"%s\": its picture \"%s\" is missing", plist.c_str(), sheet->textureFile.c_str());
        return false;
    }
    for (const SpriteFrameData& f : sheet->frames) {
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
