#pragma once
// The account's part of the main menu: the "AccountButton" in the given row of the menu, and, on a canvas
// of its own above the menu, the account window, the password-reset window, the sign-up invitation, the
// offer of a newer cloud save, the message window and the loading screen, all wired to one AccountManager.
#include "platform/core/game_object.h"

namespace wexo::online {

class AccountManager;

// `buttonRow` is the menu's row for the store and account buttons; the account button takes its right half.
AccountManager* BuildAccountInterface(platform::GameObject* buttonRow);

}  // namespace wexo::online
