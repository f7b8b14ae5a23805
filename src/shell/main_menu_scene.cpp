// "MainMenu": the title, the player's standing, the run controls, the two options, the about window, the
// two one-time messages, the first-visit intro picture and the options window.
#include <memory>

#include "crafting/craft_manager.h"
#include "online/account_interface.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"
#include "platform/ui/toggle.h"
#include "progress/story_level_pack.h"
#include "shell/main_menu_manager.h"
#include "shell/main_menu_widgets.h"
#include "shell/options_manager.h"
#include "shell/scene_controller.h"
#include "shell/scene_music_switch.h"
#include "shell/scene_registry.h"
#include "store/store_enable_disable.h"
#include "store/store_screen.h"

namespace wexo::shell {

using namespace wexo::platform;
namespace theme = platform::ui::theme;
using ui::TextAnchor;
using widgets::Box;

namespace {

constexpr const char* kMenuMusicEvent = "event:/Music/Menu";

// Called before any other widget is added to the canvas, so the rest of the menu is laid over it.
// The pictures on the hills' cards are taken out of hit testing, since they are decoration.
void Backdrop(GameObject* canvas) {
    auto* sky = widgets::Fill(canvas, "Background");
    sky->AddComponent<ui::Image>()->color = theme::kBackdrop;
    // Soft rolling hills along the bottom.
    auto* far = Box(canvas, "HillFar", {0.5f, 0}, {2600, 520}, {-420, -300});
    widgets::Card(far, Color::Rgb(58, 78, 104), 260, false)->raycastTarget = false;
    auto* near = Box(canvas, "HillNear", {0.5f, 0}, {2400, 440}, {640, -280});
    widgets::Card(near, Color::Rgb(70, 102, 112), 220, false)->raycastTarget = false;
    // A few of the things waiting to be crafted, floating faintly.
    struct Floater {
        const char* icon;
        // The position is an offset from the anchor, with y pointing up: anchor {0, 1} with {120,
        // -90} lies 120 right of and 90 below the canvas's top-left corner.
        Vec2 anchor, position;
        float size;
    };
    const Floater floaters[] = {
        {"ItemIcons/Fire", {0, 1}, {120, -90}, 110},     {"ItemIcons/Water", {0, 1}, {330, -210}, 90},
        {"ItemIcons/Plasma", {1, 0.5f}, {-140, 250}, 120}, {"ItemIcons/Wood", {0, 0}, {700, 120}, 90},
        {"ItemIcons/Stone", {1, 0}, {-180, 110}, 100},    {"ItemIcons/Air", {0.5f, 1}, {520, -300}, 80},
        {"ItemIcons/Electricity", {0, 1}, {700, -130}, 90},
    };
    for (const auto& f : floaters) {
        auto* icon = widgets::Icon(canvas, "Floating", f.icon, f.anchor, {f.size, f.size}, f.position);
        // An icon whose sprite could not be found is made fully transparent, so no faint blank
        // shape is left floating.
        icon->color.a = icon->sprite ? 0.35f : 0;
    }
}

// A caption with its value on the right, one row of the standing card.
ui::Label* StandingRow(GameObject* parent, const std::string& rowName, const std::string& caption,
                       const std::string& icon, const std::string& valueName, float y) {
    // The row hangs from the parent's top edge by y. Rows are 100 high and the standing card
    // places them 110 apart, from -110 to -440, which leaves gaps of 10.
    auto* row = Box(parent, rowName, {0.5f, 1}, {500, 100}, {0, y});
    widgets::Card(row, theme::kPanelAlt, theme::kRadius, false)->raycastTarget = false;
    widgets::Icon(row, "Icon", icon, {0, 0.5f}, {64, 64}, {14, 0});
    widgets::Text(row, "Caption", caption, theme::kTextBody, theme::kTextMuted, TextAnchor::MiddleLeft, {0, 0.5f},
                  {210, 80}, {96, 0});
    auto* value = widgets::Text(row, valueName, "", theme::kTextTitle * 0.8f, theme::kText, TextAnchor::MiddleRight,
                                {1, 0.5f}, {180, 80}, {-24, 0});
    value->bold = true;
    // Without wrapping, a long value stays on one line and auto-sizing shrinks it instead, down to
    // 22. A best time such as "01D:01H:01M" has only 180 units of width.
    value->wordWrap = false;
    value->autoSize = true;
    value->fontSizeMin = 22;
    value->fontSizeMax = theme::kTextTitle * 0.8f;
    return value;
}

// A message window with a title, a text and an OK button that closes it.
GameObject* MessageWindow(GameObject* canvas, MainMenuManager* menu, const std::string& name, const std::string& title,
                          const std::string& text, const std::string& icon) {
    // BuildMainMenu later looks up "Card/Message" and "Card/OkButton" in the returned window and
    // uses the results unchecked, so those child names must be kept in step with it.
    auto* window = widgets::Modal(canvas, name, {900, 520});
    auto* card = window->Find("Card");
    widgets::Icon(card, "Icon", icon, {0.5f, 1}, {110, 110}, {0, -30});
    auto* t = widgets::Text(card, "Title", title, theme::kTextTitle, theme::kText, TextAnchor::MiddleCenter,
                            {0.5f, 1}, {820, 80}, {0, -150});
    t->bold = true;
    widgets::Text(card, "Message", text, theme::kTextBody, theme::kText, TextAnchor::UpperCenter, {0.5f, 1},
                  {780, 160}, {0, -240});
    widgets::MakeButton(card, "OkButton", "OK", theme::kPrimary, {0.5f, 0}, {260, 96}, {0, 36},
                        [menu, window] { menu->ClosePopUp(window); });
    return window;
}

// Builds the objects in dependency order: the craft manager and menu manager first, then the
// widgets, whose references are stored in the manager as they are made. Buttons that open a window
// built further down get no handler at first and are subscribed once that window exists.
void BuildMainMenu(Scene&) {
    // ShowStanding reads the discovery count from CraftManager::instance; without this object the
    // "Discovered" value would stay blank unless another craft manager were present.
    auto* craftObject = GameObject::Create("CraftManager");
    craftObject->AddComponent<crafting::CraftManager>();

    auto* canvasObject = GameObject::Create("MainMenuCanvas");
    // The title above the two columns needs the reference height; the columns need this width.
    canvasObject->AddComponent<ui::Canvas>()->minimumCanvasSize = {1640, 1080};
    // Created ahead of the widgets because their click handlers capture this pointer. Its fields
    // are filled in below, and Start reads them.
    auto* menu = GameObject::Create("MainMenuManager")->AddComponent<MainMenuManager>();

    Backdrop(canvasObject);
    widgets::Icon(canvasObject, "TitleArt", "UI/TitleLogo", {0.5f, 1}, {800, 300}, {0, -30});

    // The standing card.
    auto* standing = Box(canvasObject, "StandingCard", {0, 0.5f}, {560, 580}, {90, -70});
    widgets::Card(standing, theme::kPanel, theme::kRadiusLarge)->raycastTarget = false;
    auto* heading = widgets::Text(standing, "Heading", "Your adventure", theme::kTextTitle * 0.75f, theme::kText,
                                  TextAnchor::MiddleCenter, {0.5f, 1}, {500, 70}, {0, -22});
    heading->bold = true;
    menu->discoveredItemsText = StandingRow(standing, "DiscoveredRow", "Discovered", "UI/Book", "DiscoveredItemsText", -110);
    auto* favRow = Box(standing, "FavouriteRow", {0.5f, 1}, {500, 100}, {0, -220});
    widgets::Card(favRow, theme::kPanelAlt, theme::kRadius, false)->raycastTarget = false;
    widgets::Icon(favRow, "Icon", "UI/Sparkles", {0, 0.5f}, {64, 64}, {14, 0});
    widgets::Text(favRow, "Caption", "Favourite", theme::kTextBody, theme::kTextMuted, TextAnchor::MiddleLeft,
                  {0, 0.5f}, {210, 80}, {96, 0});
    // The "None" picture is a placeholder until ShowStanding puts in the sprite of the most used
    // item.
    menu->favItemImage = widgets::Icon(favRow, "FavItemImage", "ItemIcons/None", {1, 0.5f}, {84, 84}, {-24, 0});

    // This window and BestTimeWindow have the same anchor, size and offset, so they share one slot
    // of the card. Each wraps a row at y 0 that fills it, which lets ShowStanding swap caption,
    // icon and value together.
    auto* highScoreWindow = Box(standing, "HighScoreWindow", {0.5f, 1}, {500, 100}, {0, -330});
    menu->highScoreWindow = highScoreWindow;
    menu->highScoreLevelText = StandingRow(highScoreWindow, "Row", "Highest level", "UI/Trophy", "HighScoreLevelText", 0);
    auto* bestTimeWindow = Box(standing, "BestTimeWindow", {0.5f, 1}, {500, 100}, {0, -330});
    menu->bestTimeWindow = bestTimeWindow;
    menu->bestTimeText = StandingRow(bestTimeWindow, "Row", "Best time", "UI/Timer", "BestTimeText", 0);
    // Start does not fill in the standing when there is no record, so the starting state matters:
    // the highest-level row shows and the best time stays hidden.
    bestTimeWindow->SetActive(false);
    menu->starsEarnedText = StandingRow(standing, "StarsRow", "Stars", "UI/Star", "StarsEarnedText", -440);

    // The run controls.
    auto chapter = progress::StoryLevelPack::LoadFromResources(progress::StoryLevelPack::Chapter1Id);
    auto* actions = Box(canvasObject, "Actions", {0.5f, 0.5f}, {640, 620}, {300, -70});
    // The handler keeps its own copy of chapter, so the pack is still there when the button is
    // pressed after this function has returned. If the pack could not be loaded, StartNewRun
    // receives null, logs an error and starts nothing.
    auto* play = widgets::MakeButton(actions, "PlayButton", "New Run", theme::kPrimary, {0.5f, 1}, {600, 140},
                                     {0, 0}, [menu, chapter] { menu->StartNewRun(chapter.get()); }, theme::kTextTitle);
    menu->playButton = play->gameObject();
    // Lies exactly over the New Run button, with the same anchor, size and offset; ShowStanding
    // shows one of the two according to runIsActive.
    auto* cont = widgets::MakeButton(actions, "ContinueButton", "Continue Run", theme::kSuccess, {0.5f, 1},
                                     {600, 140}, {0, 0}, [menu] { menu->ContinueRun(); }, theme::kTextTitle);
    menu->continueButton = cont->gameObject();
    // Without a record nothing changes this, so New Run is the button on offer.
    cont->gameObject()->SetActive(false);
    auto* creator = widgets::MakeButton(actions, "ItemCreatorButton", "Item Creator", theme::kSecondary, {0.5f, 1},
                                        {600, 110}, {0, -165}, [menu] { menu->MoveToItemCreatorScene(); });
    // Decided once, while the menu is being built, so ItemCreationScene has to be registered
    // before the menu is loaded for the button to work.
    creator->interactable = Engine::Get().scenes.HasScene("ItemCreationScene");
    if (!creator->interactable)
        if (auto* caption = creator->gameObject()->Find("Text")) caption->GetComponent<ui::Label>()->SetText("Item Creator (coming soon)");
    // The store and account buttons share this row: the store on the left half, the account on the right.
    auto* storeAndAccountRow = Box(actions, "StoreAndAccountButtons", {0.5f, 1}, {600, 100}, {0, -300});
    // Two halves of 290 in a row of 600 leave 20 between the store and account buttons. The
    // handler is null because the store window is only built near the end.
    auto* storeButton = widgets::MakeButton(storeAndAccountRow, "StoreButton",
                                            std::string("Store ") + MainMenuManager::starIconString,
                                            Color::Rgb(200, 130, 40), {0, 0.5f}, {290, 100}, {0, 0}, nullptr);
    online::BuildAccountInterface(storeAndAccountRow);

    // The 190 high card holds two toggles of 70, set in 22 from the top and the bottom, which
    // leaves 6 between them. Their width of 540, starting 30 from the left, leaves 30 on the
    // right.
    auto* optionsCard = Box(actions, "MenuOptions", {0.5f, 0}, {600, 190}, {0, 0});
    widgets::Card(optionsCard, theme::kPanel, theme::kRadiusLarge)->raycastTarget = false;
    menu->tutorialSkipButton = widgets::MakeToggle(optionsCard, "TutorialSkipButton", "Skip the tutorial level",
                                                   {0, 1}, {540, 70}, {30, -22},
                                                   [menu](bool on) { menu->ToggleTutorial(on); });
    // With the pivot in the top-left corner, the offset {30, -22} places that corner of the
    // toggle, not its middle. The timer toggle does the same from the bottom-left.
    widgets::RectOf(menu->tutorialSkipButton->gameObject())->pivot = {0, 1};
    menu->speedrunTimerToggle = widgets::MakeToggle(optionsCard, "SpeedrunTimerToggle", "Show the speed-run timer",
                                                    {0, 0}, {540, 70}, {30, 22},
                                                    [menu](bool on) { menu->ToggleSpeedrunTimer(on); });
    widgets::RectOf(menu->speedrunTimerToggle->gameObject())->pivot = {0, 0};

    // Corner controls and the version.
    AddOptionsButton(canvasObject, {1, 1}, {-36, -36});
    // Gets its handler below, once there is an about window to open.
    auto* aboutButton = widgets::MakeButton(canvasObject, "AboutButton", "About", theme::kPanelDark, {1, 1},
                                            {200, 84}, {-280, -36}, nullptr, theme::kTextBody);
    // Left empty here; MainMenuManager::Start writes the version into it.
    auto* version = widgets::Text(canvasObject, "VersionText", "", theme::kTextSmall, theme::kTextLight,
                                  TextAnchor::LowerLeft, {0, 0}, {600, 50}, {36, 24});
    version->color.a = 0.7f;
    menu->versionText = version;

    // The about window: the addresses are settings of its link controls.
    auto* about = widgets::Modal(canvasObject, "AboutUsPopUp", {980, 660});
    menu->aboutUsPopUp = about;
    aboutButton->onClick.Subscribe([menu, about] { menu->OpenPopUp(about); });
    auto* aboutCard = about->Find("Card");
    widgets::Icon(aboutCard, "Logo", "UI/TitleLogo", {0.5f, 1}, {420, 158}, {0, -26});
    widgets::Text(aboutCard, "AboutText",
                  "Wexo is a little hero with a big bag of things to combine. Craft, equip three weapons and "
                  "fight your way through his first adventure.\n\nMade with love by a small team of crafters.",
                  theme::kTextBody, theme::kText, TextAnchor::UpperCenter, {0.5f, 1}, {860, 240}, {0, -200});
    // No link buttons until the game has real addresses to send players to (OpenURL stays for them).
    widgets::MakeButton(aboutCard, "CloseAboutButton", "Close", theme::kPrimary, {0.5f, 0}, {260, 90}, {0, 40},
                        [menu, about] { menu->ClosePopUp(about); });

    // CheckMessages opens this window when New Run is pressed, and its OK button only closes it.
    // Ticking the option is left to the player.
    menu->skipTutorialMessageWindow = MessageWindow(
        canvasObject, menu, "SkipTutorialMessageWindow", "Skip the tutorial?",
        "You know your way around the craft board now. Tick \"Skip the tutorial level\" to start each new run "
        "with three weapons at level 2.",
        "UI/Hint");
    // The 20 in this text matches the threshold in CheckMessages, which replaces the whole text
    // with the actual count before showing the window.
    menu->checkShopMessageWindow = MessageWindow(
        canvasObject, menu, "CheckShopMessageWindow", "Stars to spend!",
        "You have collected 20 stars. Visit the store to trade them for equipment and new looks for Wexo.",
        "UI/Star");
    // The path follows the names given in MessageWindow. Find's result is used directly, so a
    // renamed child would break the menu while it is being built.
    menu->checkShopMessageText = menu->checkShopMessageWindow->Find("Card/Message")->GetComponent<ui::Label>();

    // The first-visit picture: the whole screen, gone with a tap.
    auto* intro = widgets::Fill(canvasObject, "IntroCgWindow");
    intro->AddComponent<ui::Image>()->color = Color::Rgb(255, 214, 140);
    auto* introSky = widgets::Fill(intro, "Sky", 0);
    // Raising the lower anchor to 0.35 keeps the sky to the upper 65 percent of the picture, so
    // the warm colour behind shows as ground below. The trees are anchored at the same 0.35 so
    // that they stay on the horizon at other screen shapes.
    widgets::RectOf(introSky)->anchorMin = {0, 0.35f};
    widgets::Card(introSky, Color::Rgb(120, 196, 255), 0, false)->raycastTarget = false;
    widgets::Icon(intro, "Sun", "StoryIntro/Sun", {1, 1}, {220, 220}, {-140, -110});
    widgets::Icon(intro, "Logo", "UI/TitleLogo", {0.5f, 0.5f}, {1120, 420}, {0, 110});
    widgets::Icon(intro, "TreeLeft", "StoryIntro/Tree", {0, 0.35f}, {260, 260}, {160, 60});
    widgets::Icon(intro, "TreeRight", "StoryIntro/Tree", {1, 0.35f}, {200, 200}, {-260, 40});
    auto* tap = widgets::Text(intro, "TapText", "Tap to start", theme::kTextTitle, theme::kText,
                              TextAnchor::MiddleCenter, {0.5f, 0}, {900, 100}, {0, 150});
    tap->bold = true;
    // The button sits on the full-screen picture itself, so a tap need not hit the "Tap to start"
    // text. The sky's card ignores hits and so does not block it.
    auto* introButton = intro->AddComponent<ui::Button>();
    introButton->onClick.Subscribe([menu, intro] {
        widgets::PlayClick();
        menu->ClosePopUp(intro);
    });
    // The switch must stay on the same object as introCgWindow. When the picture is shown,
    // activating it starts the music; when it stays hidden, MainMenuManager::Start finds the
    // switch on that object and starts the music itself.
    intro->AddComponent<SceneMusicSwitch>()->sceneMusicEvent = kMenuMusicEvent;
    menu->introCgWindow = intro;
    // Hidden by default; Start shows it only when the scene controller's playIntroSequence is set.
    intro->SetActive(false);

    // The store, opened from its button and from the stars message (which it then closes).
    auto* storeWindow = store::BuildStoreWindow(canvasObject);
    storeButton->onClick.Subscribe([menu, storeWindow] { menu->OpenPopUp(storeWindow); });
    // Purchases can change the star count while the menu stays loaded, so the standing is read
    // again each time the store is hidden.
    storeWindow->GetComponent<store::StoreEnableDisable>()->onHidden.Subscribe([menu] { menu->ShowStanding(); });
    auto* shopMessage = menu->checkShopMessageWindow.get();
    // Reuses the message's OK button as the way into the store. The handler from MessageWindow
    // stays subscribed, so one press both closes the message and opens the store.
    auto* visitStore = shopMessage->Find("Card/OkButton");
    visitStore->Find("Text")->GetComponent<ui::Label>()->SetText("Visit the store");
    // Widened from 260 to 340 for the longer caption; the height stays 96.
    widgets::RectOf(visitStore)->sizeDelta = {340, 96};
    visitStore->GetComponent<ui::Button>()->onClick.Subscribe([menu, storeWindow] { menu->OpenPopUp(storeWindow); });

    AddOptionsWindow(canvasObject, OptionsScene::MainMenu);
}

}  // namespace

// Hands the builder over without running it, so the manager and widgets are not created at
// registration. The name has to match the one used to load the menu.
void RegisterMainMenuScene() { Engine::Get().scenes.RegisterScene("MainMenu", BuildMainMenu); }

}  // namespace wexo::shell
