#pragma once

#include <string>

#include "autoplay/PlayerStyle.h"

// Called once by the host before anything else: makes the game's
// application object, puts the host's services in place and starts the game.
// False when start-up failed. A second call starts nothing new.
bool launchGame();

// The same start-up, then straight to a level's play screen instead of the
// logo (level counts from 1). False when the level cannot be played.
bool launchGameAtLevel(int level);

// The same start-up without a picture on screen, then the bot plays the
// level `runs` times as `player` and writes its JSON summary to `reportFile` (to the
// standard output when empty). The exit status: 0 when all went well, 1
// when the game or the level could not start or the report could not be
// written.
int runAutoplay(int level, int runs, PlayerStyle player, const std::string& reportFile);

// The bot plays every level `runs` times, all levels twice over, in this one
// process. The first pass fills the content caches; no level of the second
// leaves more live engine objects than there were at the end of the first.
// 0 when that held, 1 when objects piled up or a level could not be played.
int runSoak(int runs);
