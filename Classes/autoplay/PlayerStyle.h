#pragma once

#include <string>

// Who the bot plays as: `Expert` weighs every link on the board, `Casual`
// plays as a newcomer does (CasualPlanner).
enum class PlayerStyle { Expert, Casual };

// The style a player's name stands for; false for a name no player has.
bool findPlayerStyle(const std::string& name, PlayerStyle& style);
const char* getPlayerName(PlayerStyle style);
// Every player's name, for a message: "expert, casual".
std::string listPlayerNames();
