// "StoryIntro": Wexo's sunny day lies over the night the shadow came; a screen-wide tap control moves on.
#include "dialogue/story_intro_manager.h"
#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"
#include "shell/main_menu_widgets.h"
#include "shell/scene_music_switch.h"
#include "shell/scene_registry.h"

namespace wexo::dialogue {

using namespace wexo::platform;
namespace widgets = wexo::shell::widgets;
namespace theme = platform::ui::theme;
using ui::TextAnchor;

namespace {

// Wexo himself, cut out of the title art.
SpritePtr WexoSprite() {
    // The cut-out shares the logo's texture and differs only in its rectangle, so no second image
    // is loaded. Without the logo the result is null, which BuildDay handles.
    SpritePtr logo = AssetStore::Get().LoadSprite("UI/TitleLogo");
    if (!logo || !logo->texture) return nullptr;
    auto wexo = Sprite::Create(logo->texture, "Wexo");
    wexo->rect = {374, 40, 112, 130};
    return wexo;
}

// Lays the backdrop of one picture. The sky has to be made before the ground, because later
// children draw over earlier ones; the same holds for everything the callers add afterwards.
void Ground(GameObject* picture, Color sky, Color grass) {
    widgets::Fill(picture, "Sky")->AddComponent<ui::Image>()->color = sky;
    auto* ground = widgets::Box(picture, "Ground", {0.5f, 0}, {2400, 420}, {0, -60});
    widgets::Card(ground, grass, 200, false)->raycastTarget = false;
}

// The text box is 1320 wide inside a card of 1400, which leaves room at the sides for the longest
// line. The card lets presses through.
void Caption(GameObject* picture, const std::string& text, Color card, Color ink) {
    auto* box = widgets::Box(picture, "Caption", {0.5f, 0}, {1400, 170}, {0, 60});
    widgets::Card(box, card, theme::kRadiusLarge)->raycastTarget = false;
    widgets::Text(box, "CaptionText", text, theme::kTextBody * 1.15f, ink, TextAnchor::MiddleCenter, {0.5f, 0.5f},
                  {1320, 150});
}

// Builds the picture that lies underneath. It is complete and fully opaque from the start, so the
// fade of the day has nothing to do here but uncover it.
void BuildNight(GameObject* canvas) {
    auto* night = widgets::Fill(canvas, "NightPicture");
    Ground(night, Color::Rgb(28, 30, 70), Color::Rgb(34, 58, 64));
    widgets::Icon(night, "Moon", "StoryIntro/Moon", {1, 1}, {200, 200}, {-180, -90});
    const Vec2 stars[] = {{-700, -120}, {-420, -240}, {-120, -90}, {260, -200}, {520, -110}, {-860, -330}};
    for (Vec2 p : stars) widgets::Icon(night, "Star", "StoryIntro/Star", {0.5f, 1}, {54, 54}, p);
    // The house and the tree have the same size and place as in BuildDay, so they seem to stand
    // still while the light changes around them. Move one and its twin must move too. The tint
    // makes the shared day sprite look dim and bluish.
    auto* house = widgets::Icon(night, "House", "StoryIntro/House", {0.5f, 0}, {300, 300}, {-380, 300});
    house->color = Color::Rgb(110, 110, 160);
    auto* tree = widgets::Icon(night, "Tree", "StoryIntro/Tree", {0.5f, 0}, {260, 260}, {420, 300});
    tree->color = Color::Rgb(90, 100, 140);
    widgets::Icon(night, "Shadow", "StoryIntro/Shadow", {0.5f, 0}, {230, 230}, {60, 330});
    Caption(night,
            "But one night a shadow crept out of the woods and scattered Wexo's treasures far and wide. "
            "Time to craft some weapons and bring them home!",
            theme::kPanelDark, theme::kTextLight);
}

// Puts the whole day under one root and returns it, so that a single canvas group can fade all of
// it together.
GameObject* BuildDay(GameObject* canvas) {
    auto* day = widgets::Fill(canvas, "DayCanvas");
    Ground(day, Color::Rgb(130, 204, 255), Color::Rgb(132, 200, 104));
    widgets::Icon(day, "Sun", "StoryIntro/Sun", {1, 1}, {230, 230}, {-170, -80});
    widgets::Icon(day, "CloudLeft", "StoryIntro/Cloud", {0, 1}, {200, 200}, {180, -80});
    widgets::Icon(day, "CloudMiddle", "StoryIntro/Cloud", {0.5f, 1}, {150, 150}, {120, -140});
    widgets::Icon(day, "House", "StoryIntro/House", {0.5f, 0}, {300, 300}, {-380, 300});
    widgets::Icon(day, "Tree", "StoryIntro/Tree", {0.5f, 0}, {260, 260}, {420, 300});
    const Vec2 flowers[] = {{-640, 260}, {-80, 250}, {200, 270}, {700, 255}};
    for (Vec2 p : flowers) widgets::Icon(day, "Flower", "StoryIntro/Flower", {0.5f, 0}, {80, 80}, p);
    auto* wexo = widgets::Box(day, "Wexo", {0.5f, 0}, {190, 220}, {40, 290});
    auto* image = wexo->AddComponent<ui::Image>();
    image->sprite = WexoSprite();
    image->preserveAspect = true;
    image->raycastTarget = false;
    // An image without a sprite draws as a plain coloured rectangle, as the sky does, so a missing
    // Wexo is made clear instead of showing as a white block.
    if (!image->sprite) image->color = Color::Clear();
    Caption(day,
            "Wexo lived happily in his little house by the meadow, where every day brought something new to "
            "combine.",
            theme::kPanel, theme::kText);
    return day;
}

void BuildStoryIntro(Scene&) {
    auto* canvas = GameObject::Create("StoryIntroCanvas");
    canvas->AddComponent<ui::Canvas>();
    // The order of these calls is the drawing order: night at the bottom, day over it, and the tap
    // control last. Swapping the first two would hide the day and make the first tap seem to do
    // nothing.
    BuildNight(canvas);
    auto* day = BuildDay(canvas);
    auto* dayGroup = day->AddComponent<ui::CanvasGroup>();

    auto* intro = GameObject::Create("IntroManager")->AddComponent<IntroManager>();
    intro->gameObject()->AddComponent<shell::SceneMusicSwitch>()->sceneMusicEvent = "event:/Music/Menu";
    intro->dayCanvas = dayGroup;

    // The tap control covers the whole screen, above both pictures.
    auto* tap = widgets::Fill(canvas, "TapToContinue");
    // The button needs a graphic to be hit by presses, so it gets one that covers the screen but
    // can't be seen.
    tap->AddComponent<ui::Image>()->color = Color::Clear();
    auto* hint = widgets::Text(tap, "Hint", "Tap to continue", theme::kTextSmall, theme::kTextLight,
                               TextAnchor::LowerRight, {1, 0}, {500, 50}, {-30, 16});
    hint->color.a = 0.8f;
    // The callback holds a plain pointer, so the IntroManager object must live as long as this
    // button does.
    tap->AddComponent<ui::Button>()->onClick.Subscribe([intro] { intro->GoToNextPhase(); });
}

}  // namespace

// Has to run before the scene is asked for by this name.
void RegisterStoryIntroScene() { Engine::Get().scenes.RegisterScene("StoryIntro", BuildStoryIntro); }

}  // namespace wexo::dialogue
