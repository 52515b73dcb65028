/*
 * Translates between a player's name and its style in both directions through one table, so a
 * style added there is found, named and listed alike.
 */
#include "autoplay/PlayerStyle.h"

namespace {
struct NamedStyle {
    const char* name;
    PlayerStyle style;
};

const NamedStyle kPlayers[] = {{"expert", PlayerStyle::Expert}, {"casual", PlayerStyle::Casual}};
}  // namespace

// On an unknown name `style` keeps the value it came with.
bool findPlayerStyle(const std::string& name, PlayerStyle& style) {
    for (const NamedStyle& player : kPlayers)
        if (name == player.name) {
            style = player.style;
            return true;
        }
    return false;
}

const char* getPlayerName(PlayerStyle style) {
    for (const NamedStyle& player : kPlayers)
        if (player.style == style) return player.name;
    return "";
}

std::string listPlayerNames() {
    std::string names;
    for (const NamedStyle& player : kPlayers) names += (names.empty() ? "" : ", ") + std::string(player.name);
    return names;
}
