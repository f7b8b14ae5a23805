#pragma once
// Messages the player must read (a damaged save kept aside, saves that fail, game data that is missing),
// posted from anywhere and shown by the game's message window one after another. Each is also written to
// the developer log as a warning.
#include <string>
#include <vector>

namespace wexo::platform {

struct PlayerMessage {
    std::string title;
    std::string text;
};

void PostPlayerMessage(std::string title, std::string text);
// The messages not yet shown, oldest first; taking them empties the queue.
std::vector<PlayerMessage> TakePlayerMessages();
bool HasPlayerMessages();
// Every message posted since launch (or the last clear), for tests.
const std::vector<PlayerMessage>& PlayerMessageHistory();
void ClearPlayerMessages();

}  // namespace wexo::platform
