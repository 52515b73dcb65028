/*
 * Moves one cursor through frame-ordered events, so a late call catches up without repeats.
 */
#include "engine/sdl/InputScriptPlayer.h"

#include "engine/sdl/DesktopInput.h"

void InputScriptPlayer::playUntil(std::uint64_t frame, DesktopInput& input) {
    while (next_ < events_.size() && events_[next_].frame <= frame) input.play(events_[next_++]);
}
