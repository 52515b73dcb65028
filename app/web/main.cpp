#include <emscripten.h>

#include "app/web/BrowserStorage.h"
#include "app/web/WebProgram.h"

namespace {
WebProgram program;

void startGame() { program.start(); }
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pelloryHold(int held) { program.hold(held != 0); }
extern "C" EMSCRIPTEN_KEEPALIVE void pelloryContentArrived() { program.contentArrived(); }

// The saved progress is read from the browser's storage before the game
// starts. main leaves at once but the program lives on: the browser's frame
// callback runs the game.
int main() {
    BrowserStorage::load(WebProgram::kDataFolder, startGame);
    emscripten_exit_with_live_runtime();
}
