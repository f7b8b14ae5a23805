#pragma once
// The registration function of each gameplay scene (each defined beside its scene builder).
namespace wexo::shell {

void RegisterMainMenuScene();  // "MainMenu"
void RegisterCraftScene();     // "CraftScene"
void RegisterWinnerIsYouScene();  // "WinnerIsYou"
void RegisterLoserIsYouScene();   // "LoserIsYou"
// "FightScene" until the fight exists: the level's name with win and lose buttons.
void RegisterInterimFightScene();

}  // namespace wexo::shell

namespace wexo::dialogue {

void RegisterStoryIntroScene();  // "StoryIntro"

}  // namespace wexo::dialogue
