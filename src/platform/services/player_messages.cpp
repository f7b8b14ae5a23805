/*
 * Keeps each posted message in two lists, one emptied when the messages are taken and one kept as
 * a record until cleared.
 */
#include "platform/services/player_messages.h"

#include <utility>

#include "platform/services/log.h"

namespace wexo::platform {
namespace {
struct Queue {
    std::vector<PlayerMessage> waiting;
    std::vector<PlayerMessage> history;
};
Queue& Q() {
    static Queue q;
    return q;
}
}  // namespace

void PostPlayerMessage(std::string title, std::string text) {
    // Logged first, while title and text are still intact; the next line moves them away.
    LogWarning("Told the player: " + title + ": " + text);
    PlayerMessage m{std::move(title), std::move(text)};
    Q().history.push_back(m);
    Q().waiting.push_back(std::move(m));
}

std::vector<PlayerMessage> TakePlayerMessages() { return std::exchange(Q().waiting, {}); }
bool HasPlayerMessages() { return !Q().waiting.empty(); }
const std::vector<PlayerMessage>& PlayerMessageHistory() { return Q().history; }
void ClearPlayerMessages() { Q() = Queue{}; }

}  // namespace wexo::platform
