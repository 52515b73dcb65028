#pragma once

#include <string>

// The browser keeps files in memory; this folder is mirrored in the
// browser's lasting storage (IndexedDB), so a reload finds what was saved.
class BrowserStorage {
public:
    using ReadyCallback = void (*)();

    // Mounts the folder and fills it from lasting storage; `ready` runs once
    // that is done (also when it failed: the game then starts afresh and
    // saves nothing, so the stored record stays as it was).
    static void load(const std::string& folder, ReadyCallback ready);
    // Copies the folder's changes to lasting storage, in the background,
    // trying again when that fails.
    static void save();
};
