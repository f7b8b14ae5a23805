// The store in the main menu: its button, and the stars message that counts the stars and leads there.
#include <gtest/gtest.h>

#include "../shell/main_menu_test_support.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "shell/main_menu_manager.h"
#include "store/store_manager.h"

using namespace wexo;

namespace {

// Starts the whole game on a given record and reaches the store as a player would, through the
// main menu's buttons, with a frame after a press so that its effect is in place before the check.
class StoreInTheMenu : public menutest::BootedGame {
protected:
    // Looks at the parents too, so a window inside a hidden one is not shown. A name that is not
    // found also gives false.
    bool Shown(const std::string& name) const {
        auto* go = Find(name);
        return go && go->activeInHierarchy();
    }
    void Press(const std::string& path) {
        // A failed ASSERT here leaves this helper but not the test that called it.
        auto* go = Find(path);
        ASSERT_NE(go, nullptr) << path;
        auto* button = go->GetComponent<platform::ui::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Press();
        Tick();
    }
};

TEST_F(StoreInTheMenu, TheStarsMessageCountsTheStarsAndOpensTheStore) {
    progress::PlayerData record;
    record.starsEarned = 23;
    Boot(record);
    ASSERT_NE(store::StoreManager::instance, nullptr) << "the store is ready before it is opened";
    EXPECT_FALSE(Shown("StoreWindow"));

    shell::MainMenuManager::instance->StartNewRun(nullptr);
    ASSERT_TRUE(Shown("CheckShopMessageWindow"));
    auto* message = Find("CheckShopMessageWindow")->Find("Card/Message")->GetComponent<platform::ui::Label>();
    EXPECT_NE(message->text.find("You have collected 23 stars."), std::string::npos) << message->text;

    Find("CheckShopMessageWindow")->Find("Card/OkButton")->GetComponent<platform::ui::Button>()->Press();
    Tick();
    EXPECT_FALSE(Shown("CheckShopMessageWindow"));
    EXPECT_TRUE(Shown("StoreWindow"));
    EXPECT_EQ(store::StoreManager::instance->starsEarnedText->text, "23 <sprite=\"Star\" index=0>");

    Find("StoreWindow")->Find("Card/StoreCloseButton")->GetComponent<platform::ui::Button>()->Press();
    Tick();
    EXPECT_FALSE(Shown("StoreWindow"));
    // The window was closed first, so its being visible again is the menu button's doing.
    Press("StoreButton");
    EXPECT_TRUE(Shown("StoreWindow"));
}

}  // namespace
