// The options window: volumes reach the buses, escape opens and closes it, save-and-exit and restart-run.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "progress/save_system.h"
#include "shell/options_manager.h"
#include "main_menu_test_support.h"

using namespace wexo;
using progress::AudioCategory;
using progress::PlayerData;
using shell::OptionsManager;

namespace {

// Works on the options window inside a booted scene, so Boot must have run before options() or
// Shown() can find anything.
class OptionsTest : public menutest::BootedGame {
protected:
    OptionsManager* options() const { return OptionsManager::instance; }
    bool Shown(const std::string& name) const {
        auto* go = Find(name);
        return go && go->activeInHierarchy();
    }
    // The two frames let the simulated key be read and its effect on the windows take hold before
    // the test looks.
    void PressKey(const std::string& key) {
        platform::Input::SimulateKey(key);
        Tick(2);
    }
};

// The record and the sliders count from 0 to 100, the buses from 0 to 1: a stored 30 has to arrive
// as 0.3. No slider is touched before the first checks, so the values come from the start of the
// scene.
TEST_F(OptionsTest, StoredVolumesReachTheBusesWhenTheSceneStarts) {
    PlayerData data;
    data.categoryVolumes_new[AudioCategory::Music] = 30;
    data.categoryVolumes_new[AudioCategory::SoundEffects] = 80;
    Boot(data);
    ASSERT_NE(options(), nullptr);
    EXPECT_FLOAT_EQ(options()->musicVolumeSlider->value(), 30);
    EXPECT_FLOAT_EQ(options()->sfxVolumeSlider->value(), 80);
    EXPECT_NEAR(platform::audio::Audio().GetBusVolume("bus:/Master/MusicBus"), 0.3f, 1e-4);
    EXPECT_NEAR(platform::audio::Audio().GetBusVolume("bus:/Master/SfxBus"), 0.8f, 1e-4);

    // One change of the slider has to reach both places at once: 64 in the record and 0.64 on the
    // bus, with no frame ticked in between.
    options()->musicVolumeSlider->SetValue(64);
    EXPECT_FLOAT_EQ(PlayerData::GetVolume(AudioCategory::Music), 64);
    EXPECT_NEAR(platform::audio::Audio().GetBusVolume("bus:/Master/MusicBus"), 0.64f, 1e-4);
}

TEST_F(OptionsTest, EscapeOpensAndClosesAndHelpSwapsTheWindows) {
    Boot(PlayerData{});
    EXPECT_FALSE(Shown("OptionsCanvas"));
    PressKey("escape");
    EXPECT_TRUE(Shown("OptionsWindow"));
    EXPECT_FALSE(Shown("HelpWindow"));
    options()->OpenHelp();
    EXPECT_TRUE(Shown("HelpWindow"));
    EXPECT_FALSE(Shown("OptionsWindow"));
    // Escape on the help page closes everything; it does not lead back to the options window.
    PressKey("escape");
    EXPECT_FALSE(Shown("OptionsCanvas"));
    EXPECT_FALSE(Shown("HelpWindow"));
}

// Starts inside a fight to show what a restart clears and what it keeps: the active flag and the
// weapons go, while level index 3 and the 11 stars stay.
TEST_F(OptionsTest, RestartRunEndsTheRunSavesAndReturnsToTheMenu) {
    PlayerData data;
    data.runIsActive = true;
    data.currentStoryLevelPackId = "Chapter1_WexosFirstAdventure";
    data.currentStoryLevelIndex = 3;
    data.currentWeaponIds = {"Sword", "Plasma", ""};
    data.starsEarned = 11;
    Boot(data, "FightScene");
    options()->OpenOptionsMenu();
    EXPECT_TRUE(options()->restartRunButton->interactable);
    options()->RestartRun();
    EXPECT_FALSE(record().runIsActive);
    // The extra parentheses keep the commas of the braces and of the type from being read as
    // separate macro arguments.
    EXPECT_EQ(record().currentWeaponIds, (std::array<std::string, 3>{"", "", ""}));
    EXPECT_EQ(record().currentStoryLevelIndex, 3) << "the level lost stays in the record";
    EXPECT_EQ(record().starsEarned, 11);
    // Checked before the scene changes, so the ended run is on disk even if the way back to the
    // menu were cut short.
    ASSERT_TRUE(std::filesystem::exists(progress::SaveSystem::SavePath()));
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_TRUE(Shown("PlayButton"));
    options()->OpenOptionsMenu();
    EXPECT_FALSE(options()->restartRunButton->interactable) << "nothing to restart outside a run";
}

// Opening and closing without a change must write nothing. The same steps with a changed slider
// must write the save, which proves that the change is the cause. The data folder starts empty, so
// the mere existence of the file is enough to tell.
TEST_F(OptionsTest, ChangedVolumesInTheMenuAreSavedWhenTheWindowCloses) {
    Boot(PlayerData{});
    options()->OpenOptionsMenu();
    options()->CloseOptionsMenu();
    EXPECT_FALSE(std::filesystem::exists(progress::SaveSystem::SavePath())) << "nothing changed, nothing written";
    options()->OpenOptionsMenu();
    options()->sfxVolumeSlider->SetValue(10);
    options()->CloseOptionsMenu();
    EXPECT_TRUE(std::filesystem::exists(progress::SaveSystem::SavePath()));
}

// The counterpart of the restart: the record is written and the menu comes back, but the run stays
// active, so Continue is offered.
TEST_F(OptionsTest, SaveAndExitWritesTheRecordOutsideTheCraftScene) {
    PlayerData data;
    data.runIsActive = true;
    data.currentStoryLevelPackId = "Chapter1_WexosFirstAdventure";
    data.currentStoryLevelIndex = 0;
    Boot(data, "FightScene");
    options()->SaveAndExit();
    // No frame has passed yet, so the save is written by the call itself and not by the later
    // scene change.
    EXPECT_TRUE(std::filesystem::exists(progress::SaveSystem::SavePath()));
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_TRUE(record().runIsActive);
    EXPECT_TRUE(Shown("ContinueButton"));
}

}  // namespace
