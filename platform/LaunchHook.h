#pragma once

// Called once by the host before anything else: makes the game's
// application object, puts the host's services in place and starts the game.
// False when start-up failed. A second call starts nothing new.
bool launchGame();

// The same start-up, then straight to a level's play screen instead of the
// logo (level counts from 1). False when the level cannot be played.
bool launchGameAtLevel(int level);
