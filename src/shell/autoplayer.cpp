/*
 * Plays the game by queuing clicks, drags and waits and feeding them to the driver's pointer frame
 * by frame; a scene's handler runs again once the queue is empty. A change of the active scene's
 * name drops the queue and restarts the scene clock. In a fight the fighter's decisions drive the
 * pointer and keys directly. The outcome is noted in run_ while the fight scene is still up and
 * sent as a line when that scene is left.
 */
#include "shell/autoplayer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "combat/player.h"
#include "combat/weapon.h"
#include "crafting/game_configs.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"

namespace wexo::shell {

using namespace wexo::platform;

namespace {

// A drag takes 14 frames: one to press, 12 to move in equal steps and one to release at the
// target.
constexpr int kDragFrames = 12;
constexpr float kAimRadius = 160;      // screen pixels around the hero: clear of every button
constexpr float kCraftSettle = 1.5f;   // the loot bag's first flights and the screen's own start
constexpr float kRetryAfter = 4;       // a press that changed nothing is tried again

// The pointer leads into the caller's record, so that record has to outlive it. A missing record,
// a record that is not an object and an unknown key give null.
const nlohmann::ordered_json* RecordField(const std::optional<nlohmann::ordered_json>& record, const char* key) {
    if (!record || !record->is_object()) return nullptr;
    auto it = record->find(key);
    return it == record->end() ? nullptr : &*it;
}

int RecordInt(const ScenarioDriver& d, const char* key) {
    if (!d.record) return 0;
    auto r = d.record();
    const auto* v = RecordField(r, key);
    return v && v->is_number_integer() ? v->get<int>() : 0;
}

// Joins the digits of a text and skips the rest: "Enemies: 12" gives 1, then 1 * 10 + 2 = 12, and
// a text without digits gives 0.
int Number(const std::string& text) {
    int n = 0;
    for (char c : text)
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    return n;
}

// Every item bubble of the inventory on screen, by item id.
std::vector<std::string> InventoryOnScreen() {
    std::vector<std::string> ids;
    for (auto& scene : Engine::Get().scenes.loadedScenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            auto visit = [&](auto&& self, GameObject* g) -> void {
                if (!g->activeInHierarchy() || g->destroyRequested()) return;
                for (const char* prefix : {"EleBubble", "ItemBubble"})
                    if (g->name.rfind(prefix, 0) == 0 && g->name.size() > std::string(prefix).size()) {
                        // "EleBubbleFire" gives "Fire"; a name that is just the prefix has no id
                        // and is searched like any other object.
                        ids.push_back(g->name.substr(std::string(prefix).size()));
                        return;
                    }
                for (GameObject* c : g->children()) self(self, c);
            };
            visit(visit, root);
        }
    // unique removes neighbours alone, so the sort has to come first. It also fixes the order in
    // which equal items reach ChooseLoadout.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::string BubbleName(const std::string& id) {
    return (crafting::GameConfigs::IsElement(id) ? "EleBubble" : "ItemBubble") + id;
}

}  // namespace

Autoplayer::Autoplayer(ScenarioDriver driver, uint64_t seed, std::function<void(const std::string&)> emitLine, int levels)
    : driver_(std::move(driver)), emit_(std::move(emitLine)), fighter_(seed), levelsToPlay_(levels) {}

// Ids that load no weapon drop out. With move/damage A 2/5, B 2/9, C 0.2/12 and D 0/7, A and B tie
// on push and B hits harder, so B goes first; C and D then fill the other slots by damage. When no
// push exceeds 0.5, all three slots go by damage.
std::array<std::string, 3> Autoplayer::ChooseLoadout(const std::vector<std::string>& itemIds) {
    struct Candidate {
        std::string id;
        float move, damage;
    };
    std::vector<Candidate> all;
    for (const std::string& id : itemIds)
        if (auto w = combat::Weapon::LoadFromResources(id)) all.push_back({id, MoveScore(*w), DamageScore(*w)});
    std::array<std::string, 3> loadout;
    if (all.empty()) return loadout;
    // The mover: the strongest forward push, hitting hard as the tie-break.
    auto mover = std::max_element(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
        return a.move != b.move ? a.move < b.move : a.damage < b.damage;
    });
    int next = 0;
    if (mover->move > 0.5f) {
        loadout[next++] = mover->id;
        all.erase(mover);
    }
    std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) { return a.damage > b.damage; });
    for (const Candidate& c : all) {
        if (next >= 3) break;
        loadout[next++] = c.id;
    }
    return loadout;
}

bool Autoplayer::Shown(const std::string& object) const {
    GameObject* g = ScenarioRunner::FindObject(object);
    return g && g->activeInHierarchy();
}

std::string Autoplayer::TextOf(const std::string& object) const {
    GameObject* g = ScenarioRunner::FindObject(object);
    return g && driver_.textOf ? driver_.textOf(g) : "";
}

// Answers true when this frame is used up. A break drops the action and goes on to the next in the
// same frame; the returns keep press, moves and release in frames of their own.
bool Autoplayer::RunActions(float dt) {
    while (!actions_.empty()) {
        Action& a = actions_.front();
        auto centre = [&](const std::string& name, Vec2& out) {
            GameObject* g = ScenarioRunner::FindObject(name);
            auto rect = g && driver_.screenRectOf ? driver_.screenRectOf(g) : std::nullopt;
            if (rect) out = rect->Center();
            return rect.has_value();
        };
        switch (a.kind) {
            case Action::Kind::Wait:
                if ((a.seconds -= dt) > 0) return true;
                break;
            case Action::Kind::Click:
                if (a.frame == 0) {
                    if (!centre(a.from, a.a)) break;  // gone: nothing to press
                    driver_.pointerMove(a.a);
                    driver_.pointerDown(a.a);
                    ++a.frame;
                    return true;
                }
                // Released at the remembered point, because the press may already have moved or
                // removed the object.
                driver_.pointerUp(a.a);
                actions_.pop_front();
                return true;
            case Action::Kind::Drag:
                if (a.frame == 0) {
                    // Both ends are found before the press, so a missing item or slot drops the
                    // drag without leaving the pointer down.
                    if (!centre(a.from, a.a) || !centre(a.to, a.b)) break;
                    driver_.pointerMove(a.a);
                    driver_.pointerDown(a.a);
                    ++a.frame;
                    return true;
                }
                if (a.frame <= kDragFrames) {
                    driver_.pointerMove(a.a + (a.b - a.a) * (static_cast<float>(a.frame) / kDragFrames));
                    ++a.frame;
                    return true;
                }
                driver_.pointerUp(a.b);
                actions_.pop_front();
                return true;
        }
        actions_.pop_front();
    }
    return false;
}

void Autoplayer::ReleasePointer() {
    if (!pointerHeld_) return;
    driver_.pointerUp(Input::pointerPosition());
    pointerHeld_ = false;
}

void Autoplayer::BeforeFrame(float dt) {
    if (finished_) return;
    Scene* active = Engine::Get().scenes.GetActiveScene();
    std::string scene = active ? active->name() : "";
    if (scene != scene_) {
        // EmitLevelEnd comes before the limit in the chain, so the line goes out even without a
        // limit. With a limit of 2 the first end counts to 1 and play goes on; the second finishes
        // with kExitWon, after a loss too.
        if (scene_ == "FightScene" && EmitLevelEnd() && levelsToPlay_ > 0 && ++levelsEnded_ >= levelsToPlay_) {
            exitCode_ = kExitWon;
            finished_ = true;
            return;
        }
        scene_ = scene;
        sceneSeconds_ = idleSeconds_ = 0;
        actions_.clear();
        ReleasePointer();
        if (scene_ == "WinnerIsYou" || scene_ == "LoserIsYou") {
            exitCode_ = scene_ == "WinnerIsYou" ? kExitWon : kExitLost;
            finished_ = true;
            return;
        }
    }
    // The scene clock stays at zero until the scene is ready, so OnSceneEntered reads and queues
    // nothing too early. A driver without sceneReady keeps the autoplayer idle.
    if (!driver_.sceneReady || !driver_.sceneReady(scene_)) return;
    if (sceneSeconds_ == 0) OnSceneEntered(scene_);
    sceneSeconds_ += dt;
    if (scene_ == "FightScene") {
        if (RunActions(dt)) return;
        Fight(dt);
        return;
    }
    if (RunActions(dt)) return;
    idleSeconds_ += dt;
    if (scene_ == "MainMenu") MainMenu();
    else if (scene_ == "StoryIntro") {
        Click("TapToContinue");
        Wait(0.6f);
    } else if (scene_ == "CraftScene") {
        CraftScene();
    }
}

void Autoplayer::OnSceneEntered(const std::string& scene) {
    if (scene == "FightScene") {
        fighter_.Reset();
        LevelRun run;
        run.level = RecordInt(driver_, "currentStoryLevelIndex");
        run.starsBefore = RecordInt(driver_, "starsEarned");
        run.startTime = Engine::Get().time.time;
        run_ = run;
    } else if (scene == "CraftScene") {
        Wait(kCraftSettle);
    } else {
        Wait(0.5f);
    }
}

void Autoplayer::MainMenu() {
    if (Shown("IntroCgWindow")) Click("IntroCgWindow");
    else if (Shown("ContinueButton")) Click("ContinueButton");
    else if (Shown("PlayButton")) Click("PlayButton");
    Wait(kRetryAfter);
}

void Autoplayer::CraftScene() {
    // The loot bag first: its items join the inventory as they land.
    if (Shown("ItemDropBag") && sceneSeconds_ < 20) {
        Wait(0.5f);
        return;
    }
    // Hoo's crafting tutorial is for people; the autoplayer knows its way.
    if (Shown("SkipTutorialButton")) {
        Click("SkipTutorialButton");
        Wait(0.8f);
        return;
    }
    // Chosen anew on each pass: if the fight has not started about 4 s after the click, the drags
    // and the click are repeated with the inventory of that moment.
    std::array<std::string, 3> loadout = ChooseLoadout(InventoryOnScreen());
    LogInfoF("Autoplay equips {}, {} and {}", loadout[0], loadout[1], loadout[2]);
    for (int slot = 0; slot < 3; ++slot)
        if (!loadout[slot].empty()) {
            Drag(BubbleName(loadout[slot]), "EquipItemSlot_" + std::to_string(slot));
            Wait(0.2f);
        }
    Click("FightButton");
    Wait(kRetryAfter);
}

void Autoplayer::Fight(float dt) {
    auto* hero = combat::Player::instance;
    if (run_ && run_->result.empty()) {
        // The outcome is taken once, while the labels can still be read. When both signs show, the
        // window decides and it is a win.
        bool won = Shown("StarsEarnedWindow");
        bool lost = hero && hero->isLosing;
        if (won || lost) {
            run_->result = won ? "win" : "lose";
            run_->endTime = Engine::Get().time.time;
            run_->hearts = hero ? hero->GetCurrentHealth() : 0;
            run_->enemiesLeft = Number(TextOf("EnemiesRemainingText"));
            run_->itemsPickedUp = Number(TextOf("ItemsPickedUpText"));
            ReleasePointer();
        }
    }
    if (run_ && run_->result == "win") {
        EndOfLevel();
        return;
    }
    if (run_ && !run_->result.empty()) return;  // the loss plays out
    Camera* camera = Camera::main();
    if (!hero || !camera) return;
    FightInput in = fighter_.Decide(dt);
    if (in.slotKey) driver_.key(std::to_string(*in.slotKey + 1));
    if (!in.hold) {
        ReleasePointer();
        return;
    }
    // Only the direction matters: a point on a ring around the hero, clear of every button.
    Vec2 heroScreen = camera->WorldToScreen(hero->gameObject()->position());
    Vec2 d = camera->WorldToScreen(in.aimWorld) - heroScreen;
    // An aim within a pixel of the hero has no usable direction, so it points right.
    if (d.Length() < 1) d = {1, 0};
    // With the hero at (400, 300) and the aim at (430, 340), d is (30, 40), its direction (0.6,
    // 0.8), and the pointer goes to (496, 428).
    Vec2 p = heroScreen + d.Normalized() * kAimRadius;
    driver_.pointerMove(p);
    if (!pointerHeld_) {
        driver_.pointerDown(p);
        pointerHeld_ = true;
    }
}

void Autoplayer::EndOfLevel() {
    if (run_->windowHandled) return;
    run_->windowHandled = true;
    Wait(1);
    // The bonus card, skipped as soon as it allows.
    if (auto* watch = ScenarioRunner::FindObject("WatchAdButton"))
        if (auto* button = watch->GetComponent<ui::Button>(); button && button->interactable) {
            Click("WatchAdButton");
            Wait(2.3f);
            Click("BonusCardSkipButton");
            Wait(1);
        }
    Click("StarsEarnedCloseButton");
    Wait(kRetryAfter);
}

bool Autoplayer::EmitLevelEnd() {
    // A fight left without a result sends no line and does not count toward the limit.
    if (!run_ || run_->result.empty()) return false;
    // Seconds go out in tenths: 41.26 becomes 412.6, rounds to 413 and is sent as 41.3. The stars
    // are read now, after the window, so that a bonus is in the difference.
    nlohmann::ordered_json line{{"event", "levelEnd"},
                                {"level", run_->level},
                                {"result", run_->result},
                                {"seconds", std::round((run_->endTime - run_->startTime) * 10) / 10},
                                {"hearts", run_->hearts},
                                {"stars", RecordInt(driver_, "starsEarned") - run_->starsBefore},
                                {"enemiesLeft", run_->enemiesLeft},
                                {"itemsPickedUp", run_->itemsPickedUp}};
    if (emit_) emit_(line.dump());
    run_.reset();
    return true;
}

}  // namespace wexo::shell
