#pragma once
// The registration function of each gameplay scene (each defined beside its scene builder).
namespace wexo::shell {

void RegisterMainMenuScene();  // "MainMenu"
void RegisterCraftScene();     // "CraftScene"
void RegisterWinnerIsYouScene();  // "WinnerIsYou"
void RegisterLoserIsYouScene();   // "LoserIsYou"

}  // namespace wexo::shell

namespace wexo::combat {

void RegisterFightScene();      // "FightScene"
void RegisterWeaponLabScene();  // "WeaponLab"

}  // namespace wexo::combat

namespace wexo::itemcreator {

void RegisterItemCreationScene();  // "ItemCreationScene"

}  // namespace wexo::itemcreator

namespace wexo::dialogue {

void RegisterStoryIntroScene();  // "StoryIntro"

}  // namespace wexo::dialogue
