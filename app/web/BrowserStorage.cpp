#include "app/web/BrowserStorage.h"

#include <emscripten.h>

namespace {
BrowserStorage::ReadyCallback readyCallback = nullptr;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pelloryStorageLoaded() {
    if (readyCallback) readyCallback();
}

// The copying itself is storage.js's, beside the module's file system.
void BrowserStorage::load(const std::string& folder, ReadyCallback ready) {
    readyCallback = ready;
    EM_ASM({ Module.pelloryStorage.load(UTF8ToString($0), Module._pelloryStorageLoaded); }, folder.c_str());
}

void BrowserStorage::save() {
    EM_ASM({ Module.pelloryStorage.save(); });
}
