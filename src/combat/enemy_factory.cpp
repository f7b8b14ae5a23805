/*
 * Builds the enemy template and spawns copies of it. MakeEnemy assembles the sprite, body, core
 * and Enemy behaviour, and MakeHealthBar hangs the canvas with the bar and the status row under
 * it, leaving references in the Enemy. Spawning by name loads the kind and passes it to the second
 * overload, which registers the templates if needed, copies one and fills in the kind, place and
 * size before the enemy wakes.
 */
#include "combat/enemy_factory.h"

#include "combat/enemy.h"
#include "combat/enemy_drops.h"
#include "combat/item_drop.h"
#include "combat/status_effect_box_manager.h"
#include "combat/weapon_templates.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/log.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace wexo::combat {

using namespace wexo::platform;

namespace {

// The template's authored values, in the enemy's own units (a pose is 1.28 units across at size 1).
constexpr float kCoreRadius = 0.4f;        // the solid body against walls
// Half of a 1.28 picture is 0.64, so 0.66 leaves a narrow gap above it. The offset is in the
// enemy's own units and grows with its size.
constexpr float kBarHeightAbove = 0.66f;   // the health bar's canvas stands on the top of the picture
constexpr float kCalmBarAlpha = 0.45f;     // the bar of an enemy that has not noticed the hero yet
// At 0.01 world units each this is 1.3 by 0.56. The bar's height of 15 and the status row's 36
// take 51 of the 56 units.
constexpr Vec2 kCanvasSize{130, 56};       // canvas units, 100 to a world unit
constexpr Vec2 kBarSize{112, 15};

ui::RectTransform* RectOn(GameObject* go) { return go->AddComponent<ui::RectTransform>(); }

ui::Image* Panel(GameObject* go, Color color, float radius) {
    auto* image = go->AddComponent<ui::Image>();
    image->color = color;
    image->cornerRadius = radius;
    image->raycastTarget = false;
    return image;
}

void MakeHealthBar(GameObject* enemyObject, Enemy& enemy) {
    auto* canvasObject = GameObject::Create("HealthBarCanvas", enemyObject);
    canvasObject->localPosition = {0, kBarHeightAbove};
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    canvas->renderMode = ui::Canvas::RenderMode::WorldSpace;
    canvas->worldUnitsPerCanvasUnit = 0.01f;
    auto* rt = RectOn(canvasObject);
    rt->sizeDelta = kCanvasSize;
    // The pivot at the bottom centre makes the canvas rise from its position instead of reaching
    // down over the picture.
    rt->pivot = {0.5f, 0};
    canvasObject->AddComponent<ui::CanvasGroup>()->alpha = kCalmBarAlpha;
    // Noticing the hero brings the bar up to full strength.
    auto* animator = canvasObject->AddComponent<ui::Animator>();
    animator->AddState("Calm");
    animator->AddState("Aggrod").Add(ui::Tween::AlphaTo(1, 0.3f).WithEase(ui::Tween::Ease::Out));
    // Enemy::AggroEnemy sends this trigger. No transition leads back, so the bar stays at full
    // strength.
    animator->AddTransition("Calm", "Aggrod", ui::Condition::OnTrigger("GetAggrod"));
    enemy.canvasAnimator = animator;

    auto* barObject = GameObject::Create("HealthBar", canvasObject);
    RectOn(barObject)->Place({0.5f, 1}, kBarSize);
    Panel(barObject, Color::Rgb(28, 24, 44, 230), 6)->outlineColor = Color::Rgb(255, 255, 255, 200);
    barObject->GetComponent<ui::Image>()->outlineWidth = 2;
    auto* bar = barObject->AddComponent<ui::Slider>();
    bar->interactable = false;
    auto* area = GameObject::Create("Fill Area", barObject);
    RectOn(area)->Stretch(2, 2, 2, 2);
    auto* fill = GameObject::Create("Fill", area);
    auto* fillRect = RectOn(fill);
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {1, 1};
    fillRect->sizeDelta = {0, 0};
    Panel(fill, Color::Rgb(236, 72, 84), 4);
    bar->fillRect = fillRect;
    enemy.healthBar = bar;

    auto* statusBar = GameObject::Create("StatusEffectBar", canvasObject);
    RectOn(statusBar)->Place({0.5f, 0}, {kCanvasSize.x, 36});
    auto* row = statusBar->AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 3;
    row->childAlignment = ui::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    enemy.statusEffectBar = statusBar;
}

// The references are set here, so Awake has nothing to look up. No kind is given: a copy that
// starts without one removes itself.
GameObject* MakeEnemy(GameObject* parent) {
    auto* go = GameObject::Create(kEnemyTemplate, parent);
    go->tag = "Enemy";
    auto* sr = go->AddComponent<SpriteRenderer>();
    // One below the hero, so he is drawn over enemies he overlaps.
    sr->sortingOrder = kHeroOrder - 1;
    auto* rb = go->AddComponent<Rigidbody2D>();
    auto* core = go->AddComponent<CircleCollider2D>();
    core->radius = kCoreRadius;
    core->reportsContacts = false;  // its contacts go through the trigger area it adds when started
    auto* enemy = go->AddComponent<Enemy>();
    enemy->spriteRenderer = sr;
    enemy->rb2d = rb;
    enemy->collider2d = core;
    enemy->projectile = kEnemyProjectileTemplate;
    enemy->itemDropTemplate = kItemDropTemplate;
    enemy->statusEffectBoxTemplate = kStatusEffectBoxTemplate;
    enemy->defaultSpriteMaterial = Material::Load("Materials/Default");
    MakeHealthBar(go, *enemy);
    return go;
}

}  // namespace

// Can be called before each spawn, as SpawnEnemy does, because the enemy template is added only
// when absent. Enemy holds the other templates by name, so they have to be registered before a
// copy shoots, drops or shows a status box.
void RegisterEnemyTemplates() {
    RegisterWeaponTemplates();
    RegisterStatusEffectBoxTemplate();
    RegisterItemDropTemplate();
    auto& templates = Engine::Get().templates;
    if (!templates.Has(kEnemyTemplate)) templates.Register(kEnemyTemplate, MakeEnemy);
}

Enemy* SpawnEnemy(const std::string& kind, Vec2 position, bool spawnAggrod, GameObject* parent) {
    auto info = EnemyInfo::LoadFromResources(kind);
    if (!info) {
        LogErrorF("No enemy of kind \"{}\" (Enemies/{}) to spawn", kind, kind);
        return nullptr;
    }
    return SpawnEnemy(std::move(info), position, spawnAggrod, parent);
}

Enemy* SpawnEnemy(std::shared_ptr<const EnemyInfo> info, Vec2 position, bool spawnAggrod, GameObject* parent) {
    if (!info) return nullptr;
    RegisterEnemyTemplates();
    GameObject* go = nullptr;
    {
        // The kind is given before the enemy wakes, as a level file would author it.
        Engine::BuildScope build;
        go = Instantiate(kEnemyTemplate, parent);
        if (!go) return nullptr;
        go->name = "Enemy" + info->name;
        go->SetPosition(position);
        // At size 2 the enemy is scaled to (2, 2) and its canvas to (0.5, 0.5), so the bar keeps
        // one size. A kind made in code must bring a size above 0 itself, since that check is made
        // in EnemyInfo::FromJson.
        go->localScale = Enemy::lookRightVector * info->sizeMultiplier;
        if (auto* canvas = go->Find("HealthBarCanvas")) canvas->localScale = Enemy::lookRightVector * (1 / info->sizeMultiplier);
        auto* enemy = go->GetComponent<Enemy>();
        // The move empties `info`, so the name and the sizes above have to be read first.
        enemy->enemyInfo = std::move(info);
        enemy->spawnAggrod = spawnAggrod;
    }
    return go->GetComponent<Enemy>();
}

}  // namespace wexo::combat
