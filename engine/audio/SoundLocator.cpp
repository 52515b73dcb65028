#include "engine/audio/SoundLocator.h"

#include "engine/base/Log.h"
#include "engine/io/ContentToCome.h"
#include "engine/io/FileUtils.h"

std::string SoundLocator::locate(const char* name) {
    if (!name || !*name) {
        if (reportedMissing_.insert("").second) logError("Sound without a file name: playing nothing");
        return {};
    }
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    // A sound still on its way is not missing: it plays as nothing until it comes.
    if (path.empty() && !ContentToCome::getInstance().isComing(name) && reportedMissing_.insert(name).second)
        logError("Sound file not found: %s", name);
    return path;
}
