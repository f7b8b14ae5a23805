/*
 * Builds the fight's objects in code: each maker creates a GameObject under the given parent, adds
 * its components, fills in their fields and hands the result back for the caller to place or wire
 * further. Pictures are fitted by changing an object's scale, so collider sizes are divided by
 * that scale and have to be worked out after it is set. Interface pieces go through Rect for their
 * layout, while world pieces use localPosition. The heart is the exception: it is registered as an
 * engine template and built whenever that template is instantiated.
 */
#include "combat/fight_prefabs.h"

#include <cmath>

#include "combat/weapon_box_manager.h"
#include "combat/weapon_templates.h"
#include "platform/assets/asset_store.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/theme.h"

namespace wexo::combat {

using namespace wexo::platform;
namespace theme = platform::ui::theme;

namespace {

// Reuses a RectTransform that is already there, so the layout calls below work on one component
// whether or not the object came with it.
ui::RectTransform* Rect(GameObject* go) {
    if (auto* r = go->GetComponent<ui::RectTransform>()) return r;
    return go->AddComponent<ui::RectTransform>();
}

// A sprite stretched over `size` world units.
SpriteRenderer* Picture(GameObject* go, const std::string& path, Vec2 size, int order) {
    // Besides adding the renderer this overwrites the object's localScale, so callers must read
    // the scale afterwards. If the sprite cannot be loaded the scale stays as it was.
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = AssetStore::Get().LoadSprite(path);
    sr->sortingOrder = order;
    if (sr->sprite) {
        Vec2 native = sr->sprite->worldSize();
        // A sprite 2 by 4 units stretched over 1 by 1 gets the scale (0.5, 0.25). The check above
        // keeps an empty sprite from dividing by zero.
        if (native.x > 0 && native.y > 0) go->localScale = {size.x / native.x, size.y / native.y};
    }
    return sr;
}

}  // namespace

Player* MakeHero(GameObject* parent, ConfigMode mode) {
    auto* go = GameObject::Create("Player", parent);
    go->tag = "Player";
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sortingOrder = kHeroOrder;
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetLinearDrag(HeroLook::kDrag);
    go->localScale = {HeroLook::kScale, HeroLook::kScale};
    // 0.45 / 0.55 is about 0.82, which the object's scale brings back to 0.45 world units.
    // Changing kScale therefore leaves his solid body the same size.
    go->AddComponent<CircleCollider2D>()->radius = HeroLook::kRadius / HeroLook::kScale;  // in his own units
    auto* hero = go->AddComponent<Player>();
    hero->configMode = mode;
    hero->spriteRenderer = sr;
    hero->weaponUseAnimDurationMultiplier = HeroLook::kPoseSeconds;
    hero->invulnerableMaterial = Material::Load("Materials/Invulnerable");
    hero->greyOutColor = Color::Rgb(110, 110, 120, 200);
    return hero;
}

// The slot number only goes into the object's name. The manager's picture, timer and hotkey fields
// are all filled here, so a new part must be both created and assigned to the box.
WeaponBoxManager* MakeWeaponBox(GameObject* parent, int slot, const std::string& hotkey) {
    auto* go = GameObject::Create("WeaponBox_" + std::to_string(slot), parent);
    go->tag = "WeaponBox";
    // Centred for a start; the fight scene places each box again, 175 units apart.
    Rect(go)->Place({0.5f, 0.5f}, {150, 150});
    auto* back = go->AddComponent<ui::Image>();
    back->color = theme::kPanelDark.WithAlpha(0.85f);
    back->cornerRadius = theme::kRadius;
    back->outlineColor = theme::kPanel;
    back->outlineWidth = 4;
    auto* box = go->AddComponent<WeaponBoxManager>();
    box->weaponButton = go->AddComponent<ui::Button>();
    box->weaponButton->targetGraphic = back;

    auto* picture = GameObject::Create("WeaponImage", go);
    Rect(picture)->Stretch(18, 18, 18, 18);
    box->weaponImage = picture->AddComponent<ui::Image>();
    box->weaponImage->preserveAspect = true;
    // The picture, timer and badge all refuse raycasts, so a press anywhere on the box reaches the
    // back image that the button uses.
    box->weaponImage->raycastTarget = false;

    // The timer: a dark curtain over the picture that shrinks as the slot gets ready.
    auto* bg = GameObject::Create("CooldownTimerBg", go);
    Rect(bg)->Stretch(8, 8, 8, 8);
    box->cooldownTimerBg = bg->AddComponent<ui::Image>();
    box->cooldownTimerBg->color = Color::Rgb(0, 0, 0, 60);
    box->cooldownTimerBg->cornerRadius = theme::kRadiusSmall;
    box->cooldownTimerBg->raycastTarget = false;
    auto* fill = GameObject::Create("CooldownTimerFill", go);
    Rect(fill)->Stretch(8, 8, 8, 8);
    box->cooldownTimerFill = fill->AddComponent<ui::Image>();
    box->cooldownTimerFill->color = Color::Rgb(20, 22, 40, 170);
    box->cooldownTimerFill->cornerRadius = theme::kRadiusSmall;
    box->cooldownTimerFill->type = ui::Image::Type::Filled;
    box->cooldownTimerFill->fillMethod = ui::Image::FillMethod::Vertical;
    box->cooldownTimerFill->raycastTarget = false;
    // Both timer parts start hidden, so a new box shows no cooldown until they are switched on.
    bg->SetActive(false);
    fill->SetActive(false);

    auto* key = GameObject::Create("HotkeyButton", go);
    // Anchored to the box's top left corner and moved 8 units inwards on both axes.
    Rect(key)->Place({0, 1}, {48, 48}, {8, -8});
    auto* badge = key->AddComponent<ui::Image>();
    badge->color = theme::kAccent;
    // Half of the 48-unit side, which turns the square into a circle.
    badge->cornerRadius = 24;
    badge->raycastTarget = false;
    auto* labelObject = GameObject::Create("HotkeyText", key);
    Rect(labelObject)->Stretch();
    auto* label = labelObject->AddComponent<ui::Label>();
    label->text = hotkey;
    label->fontSize = theme::kTextSmall;
    label->bold = true;
    label->color = theme::kText;
    label->alignment = ui::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    box->hotkeyKeyName = hotkey;
    // This is the badge object, not its label, so switching it off hides the text with it.
    box->hotkeyButton = key;
    return box;
}

// Can be called by every scene that needs hearts: a second call finds the name taken and returns.
// The image gets no sprite here, because the hero holds the full and empty heart pictures.
void RegisterHeartTemplate() {
    auto& templates = Engine::Get().templates;
    if (templates.Has(kHeartTemplate)) return;
    templates.Register(kHeartTemplate, [](GameObject* parent) {
        auto* go = GameObject::Create(kHeartTemplate, parent);
        Rect(go)->Place({0, 0.5f}, {72, 72});
        auto* image = go->AddComponent<ui::Image>();
        image->preserveAspect = true;
        image->raycastTarget = false;
        return go;
    });
}

GameObject* MakeWall(GameObject* parent, const std::string& name, platform::Rect area) {
    auto* wall = GameObject::Create(name, parent);
    // Sizes are rounded to whole blocks and never fall below one: 2.6 gives 3 blocks, 0.2 gives 1.
    // Blocks keep their 1-unit size, so a fractional area is not matched exactly.
    int columns = std::max(1, static_cast<int>(std::lround(area.w)));
    int rows = std::max(1, static_cast<int>(std::lround(area.h)));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            auto* block = GameObject::Create("WallBlock", wall);
            block->tag = "Wall";
            // Half a unit is added because a position is a block's centre: with area.x = -1 the
            // first block sits at -0.5 and covers -1 to 0.
            block->localPosition = {area.x + x + 0.5f, area.y + y + 0.5f};
            Picture(block, "World/WallBlock", {1, 1}, kWallOrder);
            auto* box = block->AddComponent<BoxCollider2D>();
            // The collider is in the block's own units, which the picture's scale stretched to 1.
            Vec2 s = block->localScale;
            // For a sprite 2 units wide the scale is 0.5, so the size becomes 2 and 2 * 0.5 gives
            // 1 world unit. A zero scale falls back to 1 instead of dividing by zero.
            box->size = {s.x != 0 ? 1 / s.x : 1, s.y != 0 ? 1 / s.y : 1};
        }
    return wall;
}

// The bottom and top walls are two units longer and take the corners, while the side walls match
// the floor's height, so no two blocks share a place. A 10 by 6 floor gets 12 blocks below, 12
// above and 6 on each side.
void MakeWallsAround(GameObject* parent, platform::Rect f) {
    MakeWall(parent, "WallBottom", {f.x - 1, f.y - 1, f.w + 2, 1});
    MakeWall(parent, "WallTop", {f.x - 1, f.y + f.h, f.w + 2, 1});
    MakeWall(parent, "WallLeft", {f.x - 1, f.y, 1, f.h});
    MakeWall(parent, "WallRight", {f.x + f.w, f.y, 1, f.h});
}

GameObject* MakeFloor(GameObject* parent, platform::Rect area) {
    auto* floor = GameObject::Create("Floor", parent);
    // Tiles are laid from the lower-left corner until the area is covered, so an odd size runs
    // over: a width of 5 takes tiles at 0, 2 and 4 and reaches 6. An empty area gets no tiles.
    for (float y = area.y; y < area.y + area.h; y += 2)
        for (float x = area.x; x < area.x + area.w; x += 2) {
            auto* tile = GameObject::Create("FloorTile", floor);
            // The centre of a 2-unit tile whose lower-left corner is (x, y).
            tile->localPosition = {x + 1, y + 1};
            // A hair wider than the 2-unit step, so rounding never shows a seam between tiles.
            Picture(tile, "World/Floor", {2.02f, 2.02f}, kFloorOrder);
        }
    return floor;
}

GameObject* MakeLevelEnd(GameObject* parent, Vec2 centre, Vec2 size) {
    auto* go = GameObject::Create("LevelEnd", parent);
    go->tag = "LevelEnd";
    go->localPosition = centre;
    Picture(go, "World/Exit", size, kExitOrder);
    auto* area = go->AddComponent<BoxCollider2D>();
    // Read after Picture has set it. An exit 3 units wide whose sprite is 1.5 wide has scale 2, so
    // the collider's own width is 1.5 and covers 3 in the world.
    Vec2 s = go->localScale;
    area->size = {s.x != 0 ? size.x / s.x : size.x, s.y != 0 ? size.y / s.y : size.y};
    // A trigger notices the hero without blocking his way in.
    area->isTrigger = true;
    return go;
}

}  // namespace wexo::combat
