/*
 * Keeps a folder of Emscripten's in-memory file system in step with the browser's IndexedDB.
 * Loading mounts the folder, copies the stored files in and reports back through an exported C
 * function, because the copy finishes asynchronously. Saving copies the other way, and calls that
 * overlap a running copy are folded into one further copy.
 */
#include "app/web/BrowserStorage.h"

#include <emscripten.h>

namespace {
BrowserStorage::ReadyCallback readyCallback = nullptr;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pelloryStorageLoaded() {
    if (readyCallback) readyCallback();
}

void BrowserStorage::load(const std::string& folder, ReadyCallback ready) {
    readyCallback = ready;
    EM_ASM(
        {
            var folder = UTF8ToString($0);
            FS.mkdirTree(folder);
            FS.mount(IDBFS, {}, folder);
            FS.syncfs(true, function(error) {
                if (error) console.warn('Saved progress could not be read: ' + error);
                _pelloryStorageLoaded();
            });
        },
        folder.c_str());
}

void BrowserStorage::save() {
    // One copy at a time; writes made meanwhile go out with one more copy.
    EM_ASM({
        var state = Module.pelloryStorage || (Module.pelloryStorage = {busy: false, again: false});
        if (state.busy) {
            // Three saves in quick succession make two copies: the first starts one, the other two
            // share the next.
            state.again = true;
            return;
        }
        state.busy = true;
        (function copy() {
            // Cleared before the copy starts, so a save arriving while it runs is still noticed.
            state.again = false;
            FS.syncfs(false, function(error) {
                if (error) console.warn('Progress could not be saved: ' + error);
                if (state.again) return copy();
                state.busy = false;
            });
        })();
    });
}
