/*
 * Looks sound names up through FileUtils and remembers the missing ones, so that each is logged
 * once.
 */
#include "engine/audio/SoundLocator.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

std::string SoundLocator::locate(const char* name) {
    if (!name || !*name) {
        if (reportedMissing_.insert("").second) logError("Sound without a file name: playing nothing");
        return {};
    }
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    // The insert runs only when the lookup failed, so names that were found stay out of the set.
    if (path.empty() && reportedMissing_.insert(name).second)
        logError("Sound file not found: %s", name);
    return path;
}
