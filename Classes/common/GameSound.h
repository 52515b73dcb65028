#pragma once

// The one way the game plays its sounds: every effect and the music only
// while the player's sound is on. That switch belongs to the progress
// record, which lives in level play above the board and the items that play
// effects too; the record hands it down here when it is made.
class GameSound {
public:
    using Switch = bool (*)();

    GameSound() = delete;

    // Without a switch the sound is on.
    static void setSwitch(Switch isSoundOn);
    static bool isOn();
    // Unlooped at pitch 1, pan 0, gain 1; the effect's id, or 0 when sound is off.
    static unsigned int playEffect(const char* file);
    static void playMusic(const char* file, bool loop);
};
