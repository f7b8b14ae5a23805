/*
 * Sets up the objects that stay loaded beneath the game's scenes, and the callbacks through which
 * a scenario script plays and inspects the game. The builder creates the timer and fader first,
 * then hands them to the scene controller together with the first scene's name. The driver's
 * callbacks hold no game objects: they look up the camera, record, active scene and controller at
 * the moment of the call, so a scene change does not leave them with stale pointers.
 */
#include "shell/persistent_scene.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "progress/player_data.h"
#include "shell/player_message_window.h"
#include "shell/scene_controller.h"

namespace wexo::shell {

using namespace wexo::platform;

namespace {
constexpr int kFaderSortingOrder = 1000;  // above every gameplay canvas
}

void BuildPersistentScene(const std::string& startingSceneName) {
    Engine::Get().scenes.LoadPersistentScene("Persistent", [&](Scene&) {
        auto* cameraObject = GameObject::Create("Main Camera");
        cameraObject->AddComponent<Camera>();

        auto* canvasObject = GameObject::Create("PersistentCanvas");
        auto* canvas = canvasObject->AddComponent<ui::Canvas>();
        canvas->sorting = kFaderSortingOrder;

        // The timer sits under the fader, so it fades with the scenes. It keeps clear of the corner row
        // where every screen has its options button: just below it, on a dark pill that reads on any
        // background.
        auto* timerObject = GameObject::Create("SpeedRunTimer", canvasObject);
        timerObject->AddComponent<ui::RectTransform>()->Place({1, 1}, {230, 62}, {-24, -146});
        // Anchor and pivot are both the top right corner, so the offset places that corner, and
        // the pill extends left and down from it.
        timerObject->GetComponent<ui::RectTransform>()->pivot = {1, 1};
        auto* pill = timerObject->AddComponent<ui::Image>();
        pill->color = Color::Rgb(28, 30, 52, 200);
        // Half the height of 62, which rounds the ends into half circles.
        pill->cornerRadius = 31;
        // Neither the pill nor its label takes pointer hits, so a click there can reach what lies
        // beneath.
        pill->raycastTarget = false;
        auto* timer = timerObject->AddComponent<ui::Label>();
        timer->fontSize = 40;
        timer->bold = true;
        timer->alignment = ui::TextAnchor::MiddleCenter;
        timer->color = Color::White();
        timer->raycastTarget = false;
        timerObject->SetActive(false);

        // Created after the timer on the same canvas, so it draws over it.
        auto* faderObject = GameObject::Create("Fader", canvasObject);
        faderObject->AddComponent<ui::RectTransform>()->Stretch();
        auto* faderImage = faderObject->AddComponent<ui::Image>();
        faderImage->color = Color::Black();
        auto* group = faderObject->AddComponent<ui::CanvasGroup>();
        // Starts opaque and blocking, so the scenes below are hidden and cannot be clicked until
        // the fader is changed.
        group->alpha = 1;
        group->blocksRaycasts = true;

        auto* controllerObject = GameObject::Create("SceneController");
        auto* controller = controllerObject->AddComponent<SceneController>();
        controller->faderCanvasGroup = group;
        controller->speedRunTimer = timer;
        controller->startingSceneName = startingSceneName;

        AddPlayerMessageWindow();
    });
}

// The driver keeps a reference to pendingScreenshot, so that string must outlive the driver and
// its copies.
ScenarioDriver MakeScenarioDriver(std::string& pendingScreenshot) {
    ScenarioDriver d;
    d.pointerMove = [](Vec2 p) { Input::SimulatePointerMove(p); };
    d.pointerDown = [](Vec2 p) { Input::SimulatePointerDown(p); };
    d.pointerUp = [](Vec2 p) { Input::SimulatePointerUp(p); };
    d.key = [](const std::string& k) { Input::SimulateKey(k); };
    d.text = [](const std::string& t) { Input::SimulateText(t); };
    d.screenRectOf = [](const GameObject* g) -> std::optional<Rect> {
        if (auto r = ui::ScreenRectOf(g)) return r;
        // A world object: its position through the main camera, as a small square.
        if (Camera* cam = Camera::main()) {
            // The square is centred on the point: (100, 200) gives x 96, y 196, 8 by 8, whose
            // centre is (100, 200) again.
            Vec2 s = cam->WorldToScreen(g->position());
            return Rect{s.x - 4, s.y - 4, 8, 8};
        }
        return std::nullopt;
    };
    d.textOf = [](const GameObject* g) -> std::string {
        if (auto* label = g->GetComponent<ui::Label>()) return label->text;
        if (auto* label = g->GetComponentInChildren<ui::Label>()) return label->text;
        return "";
    };
    d.spriteOf = [](const GameObject* g) -> std::string {
        SpritePtr sprite;
        // A sprite renderer wins over an image even when it has no sprite; the result is then
        // empty.
        if (auto* renderer = g->GetComponent<SpriteRenderer>()) sprite = renderer->sprite;
        else if (auto* image = g->GetComponent<ui::Image>()) sprite = image->sprite;
        return sprite ? sprite->name : "";
    };
    d.record = []() -> std::optional<nlohmann::ordered_json> {
        if (auto* record = progress::PlayerData::ActiveData()) return record->ToJson();
        return std::nullopt;
    };
    // Only notes the file name; a second request before the first is taken replaces it.
    d.screenshot = [&pendingScreenshot](const std::string& file) { pendingScreenshot = file; };
    d.sceneReady = [](const std::string& name) {
        auto* active = Engine::Get().scenes.GetActiveScene();
        // With no controller, no fade counts as running.
        bool fading = SceneController::instance && SceneController::instance->isFading;
        return active && active->name() == name && active->isLoaded() && !fading;
    };
    return d;
}

}  // namespace wexo::shell
