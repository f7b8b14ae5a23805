/*
 * Plays a scripted list of steps against the running game and stops at the first one that fails.
 * LoadJson checks and stores the steps; BeforeFrame then runs the step at index_, with remembered
 * values filled in, and acts on the game through the driver's callbacks. A step that needs several
 * frames returns and picks up again from frame_, elapsed_ and from_ on the next call; Next clears
 * the counters and moves on, while Fail ends the run. WriteStartRecord stands apart: it prepares a
 * save file and touches no runner.
 */
#include "shell/scenario_runner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/services/log.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/scroll_view.h"
#include "progress/player_data.h"
#include "progress/save_system.h"

namespace wexo::shell {

using namespace wexo::platform;
using Json = nlohmann::ordered_json;

namespace {
constexpr int kDragFrames = 12;  // a drag moves over this many frames between press and release
constexpr int kClickGapFrames = 4;  // clickWhileActive: frames between one click's release and the next press

// Depth first, parent before children. An inactive object, or one about to be destroyed, hides its
// whole subtree, so what is found is active all the way up to g.
GameObject* FindActiveByName(GameObject* g, const std::string& name) {
    if (!g->activeSelf() || g->destroyRequested()) return nullptr;
    if (g->name == name) return g;
    for (auto* c : g->children())
        if (auto* f = FindActiveByName(c, name)) return f;
    return nullptr;
}

// Numbers match within 0.0001, so 3 equals 3.00005 and an integer can equal a float. Numbers
// inside lists or objects go through the plain comparison and must match exactly.
bool JsonEquals(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) < 1e-4;
    return a == b;
}
}  // namespace

// Returns a pointer into root, valid only while root lives unchanged, or null when a part is
// missing. An empty path gives root itself. Keys that contain a dot cannot be reached.
const Json* JsonAtPath(const Json& root, const std::string& path) {
    const Json* cur = &root;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '.')) {
        if (cur->is_object()) {
            auto it = cur->find(part);
            if (it == cur->end()) return nullptr;
            cur = &*it;
        } else if (cur->is_array()) {
            char* end = nullptr;
            // The whole part must be a number in range: in a list of 2, "1" is found, while "2",
            // "-1" and "1x" give null.
            long i = std::strtol(part.c_str(), &end, 10);
            if (*end || i < 0 || i >= static_cast<long>(cur->size())) return nullptr;
            cur = &(*cur)[static_cast<size_t>(i)];
        } else {
            return nullptr;
        }
    }
    return cur;
}

GameObject* ScenarioRunner::FindObject(const std::string& nameOrPath) {
    auto& scenes = Engine::Get().scenes;
    auto slash = nameOrPath.find('/');
    std::string first = nameOrPath.substr(0, slash);
    for (auto& s : scenes.loadedScenes()) {
        for (auto* root : s->GetRootGameObjects()) {
            GameObject* g = FindActiveByName(root, first);
            if (!g) continue;
            if (slash == std::string::npos) return g;
            // For "Panel/Ok" this looks up "Ok" below the first active "Panel" under the root. If
            // it is absent or hidden there, the search goes on with the next root, not with a
            // second "Panel" under the same one.
            GameObject* child = g->Find(nameOrPath.substr(slash + 1));
            if (child && child->activeInHierarchy()) return child;
        }
    }
    return nullptr;
}

// The save path is resolved here because LoadJson does not know the script's location: for
// "tests/a.json" a save of "saves/b.json" becomes "tests/saves/b.json", while an absolute path
// stays as it is.
bool ScenarioRunner::Load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    try {
        if (!LoadJson(Json::parse(in), error)) return false;
        // A starting save is named relative to the script's folder.
        if (!saveFile_.empty() && std::filesystem::path(saveFile_).is_relative())
            saveFile_ = (std::filesystem::path(file).parent_path() / saveFile_).lexically_normal().string();
        return true;
    } catch (const std::exception& e) {
        error = file + ": not valid JSON: " + e.what();
        return false;
    }
}

// Fields and steps are stored as they are checked, so after a false return the runner may hold
// part of the script. Of a step only its kind is checked here; its other keys are read when it
// runs.
bool ScenarioRunner::LoadJson(const Json& script, std::string& error) {
    if (!script.is_object() || !script.contains("steps") || !script["steps"].is_array()) {
        error = "a scenario is an object with a \"steps\" list";
        return false;
    }
    if (script.contains("scene")) {
        if (!script["scene"].is_string()) {
            error = "\"scene\" names the starting scene";
            return false;
        }
        startScene_ = script["scene"].get<std::string>();
    }
    if (script.contains("startRecord")) {
        if (!script["startRecord"].is_object()) {
            error = "\"startRecord\" is an object of record fields";
            return false;
        }
        startRecord_ = script["startRecord"];
    }
    if (script.contains("save")) {
        if (!script["save"].is_string()) {
            error = "\"save\" names the save file the game starts with";
            return false;
        }
        saveFile_ = script["save"].get<std::string>();
    }
    // Must agree with the branches in BeforeFrame: a kind listed here without a branch there would
    // never move on.
    static const char* kKinds[] = {"wait", "waitScene", "waitFor", "click", "drag", "press", "release", "key",
                                   "type", "expect", "screenshot", "move", "clickWhileActive", "select", "remember"};
    for (size_t i = 0; i < script["steps"].size(); ++i) {
        const Json& s = script["steps"][i];
        std::string kind = s.is_object() && s.contains("do") && s["do"].is_string() ? s["do"].get<std::string>() : "";
        if (std::find(std::begin(kKinds), std::end(kKinds), kind) == std::end(kKinds)) {
            error = fmt::format("step {}: unknown \"do\": {}", i + 1, s.dump());
            return false;
        }
        steps_.push_back(s);
    }
    // An empty list is finished at once and counts as passed.
    finished_ = steps_.empty();
    return true;
}

bool WriteStartRecord(const Json& fields, std::string& error) {
    if (fields.is_null()) return true;
    progress::PlayerData record;
    try {
        // Starting from a new record's JSON keeps the defaults for fields the script leaves out. A
        // script field replaces the whole top-level value: a list of one item leaves one item, not
        // the defaults plus one.
        Json merged = progress::PlayerData().ToJson();
        for (const auto& [key, value] : fields.items()) {
            if (!merged.contains(key)) {
                error = fmt::format("startRecord: \"{}\" is no field of the record", key);
                return false;
            }
            merged[key] = value;
        }
        record = progress::PlayerData::FromJson(merged);
    } catch (const std::exception& e) {
        error = std::string("startRecord: ") + e.what();
        return false;
    }
    if (!progress::SaveSystem::SavePlayerData(record)) {
        error = "startRecord: the save file could not be written to " + progress::SaveSystem::SavePath();
        return false;
    }
    return true;
}

std::string ScenarioRunner::Describe(const Json& step) const { return fmt::format("step {} {}", index_ + 1, step.dump()); }

// Needs index_ to be at a real step. The message quotes the step as the script wrote it, with
// "${name}" still in place. passed() is false from now on, since failure_ is filled.
void ScenarioRunner::Fail(const std::string& why) {
    failure_ = fmt::format("scenario failed at {}: {}", Describe(steps_[index_]), why);
    finished_ = true;
    LogError(failure_);
}

// Clears the counters that a multi-frame step builds on, so the next one starts at frame 0. from_,
// to_ and realStart_ may stay stale, because the steps that read them set them first; remembered_
// lasts for the whole script.
void ScenarioRunner::Next() {
    ++index_;
    frame_ = 0;
    elapsed_ = 0;
    if (index_ >= steps_.size()) {
        finished_ = true;
        LogInfo("scenario passed");
    }
}

// Changes nothing in the runner, so waitFor can call it every frame. A record check comes first
// and looks at nothing else; "exists" and "active" also answer alone. The remaining object checks
// add up, and the first that misses gives the reason.
std::string ScenarioRunner::CheckExpect(const Json& step) const {
    if (step.contains("record")) {
        auto record = driver_.record ? driver_.record() : std::nullopt;
        if (!record) {
            return "no active progress record to check";
        }
        std::string path = step["record"].get<std::string>();
        const Json* v = JsonAtPath(*record, path);
        // Only one of these is used, in the order equals, contains, length.
        if (step.contains("equals")) {
            if (!v || !JsonEquals(*v, step["equals"])) {
                return fmt::format("record {} is {}, expected {}", path, v ? v->dump() : "missing", step["equals"].dump());
            }
        } else if (step.contains("contains")) {
            // A list is searched by value, an object by key.
            bool found = false;
            if (v && v->is_array())
                for (auto& e : *v) found = found || JsonEquals(e, step["contains"]);
            if (v && v->is_object() && step["contains"].is_string()) found = v->contains(step["contains"].get<std::string>());
            if (!found) {
                return fmt::format("record {} ({}) does not contain {}", path, v ? v->dump() : "missing", step["contains"].dump());
            }
        } else if (step.contains("length")) {
            // A missing or scalar value counts as -1, so it cannot pass for an empty list, whose
            // length is 0.
            long n = v && (v->is_array() || v->is_object()) ? static_cast<long>(v->size()) : -1;
            if (n != step["length"].get<long>()) {
                return fmt::format("record {} has length {}, expected {}", path, n, step["length"].dump());
            }
        } else {
            return "a record check needs equals, contains or length";
        }
        return "";
    }
    if (!step.contains("object")) {
        return "expect needs \"object\" or \"record\"";
    }
    std::string name = step["object"].get<std::string>();
    GameObject* g = FindObject(name);
    // FindObject sees active objects only, so a hidden object counts as not existing.
    if (step.contains("exists")) {
        bool want = step["exists"].get<bool>();
        if ((g != nullptr) != want) {
            return fmt::format("object {} {}", name, want ? "does not exist" : "exists");
        }
        return "";
    }
    if (step.contains("active")) {
        bool want = step["active"].get<bool>();
        if (want && !g) {
            return fmt::format("object {} is not active", name);
        }
        if (!want && g) {
            return fmt::format("object {} is active", name);
        }
        return "";
    }
    if (!g) {
        return fmt::format("no active object named {}", name);
    }
    if (step.contains("children")) {
        int active = 0;
        for (const GameObject* child : g->children()) active += child->activeSelf();
        if (active != step["children"].get<int>())
            return fmt::format("{} has {} active children, expected {}", name, active, step["children"].dump());
    }
    if (step.contains("childrenAtLeast")) {
        int active = 0;
        for (const GameObject* child : g->children()) active += child->activeSelf();
        if (active < step["childrenAtLeast"].get<int>())
            return fmt::format("{} has {} active children, expected at least {}", name, active, step["childrenAtLeast"].dump());
    }
    if (step.contains("tag") && g->tag != step["tag"].get<std::string>())
        return fmt::format("{} is tagged \"{}\", expected \"{}\"", name, g->tag, step["tag"].get<std::string>());
    const std::string sprite = driver_.spriteOf ? driver_.spriteOf(g) : "";
    if (step.contains("sprite") && sprite != step["sprite"].get<std::string>())
        return fmt::format("{} shows the picture \"{}\", expected \"{}\"", name, sprite, step["sprite"].get<std::string>());
    if (step.contains("spriteContains") && sprite.find(step["spriteContains"].get<std::string>()) == std::string::npos)
        return fmt::format("{} shows the picture \"{}\", which lacks \"{}\"", name, sprite,
                           step["spriteContains"].get<std::string>());
    std::string text = driver_.textOf ? driver_.textOf(g) : "";
    if (step.contains("text") && text != step["text"].get<std::string>()) {
        return fmt::format("{} shows \"{}\", expected \"{}\"", name, text, step["text"].get<std::string>());
    }
    if (step.contains("textContains") && text.find(step["textContains"].get<std::string>()) == std::string::npos) {
        return fmt::format("{} shows \"{}\", which lacks \"{}\"", name, text, step["textContains"].get<std::string>());
    }
    return "";
}

bool ScenarioRunner::RunExpect(const Json& step) {
    std::string why = CheckExpect(step);
    if (why.empty()) return true;
    Fail(why);
    return false;
}

// Picks a dropdown option by its text as a player would: opens the list, scrolls the option into view,
// clicks it, and checks that it took. Answers true once done; false while it takes more frames (or failed).
bool ScenarioRunner::RunSelect(const Json& step) {
    // frame_ is the clock of the whole pick: 0 presses and 1 releases the dropdown, 2 scrolls, 3
    // presses and 4 releases the option, 5 rests, 6 checks the value. The dropdown is looked up
    // afresh on each call, so it must stay active throughout.
    auto dropdownOf = [](GameObject* g) -> ui::Dropdown* {
        if (!g) return nullptr;
        if (auto* d = g->GetComponent<ui::Dropdown>()) return d;
        return g->GetComponentInChildren<ui::Dropdown>();
    };
    auto clickAt = [&](Vec2 p) {
        if (frame_ % 2 == 0) {
            driver_.pointerMove(p);
            driver_.pointerDown(p);
        } else {
            driver_.pointerUp(p);
        }
        ++frame_;
    };
    std::string name = step.value("object", "");
    std::string option = step.value("option", "");
    ui::Dropdown* dropdown = dropdownOf(FindObject(name));
    if (!dropdown) {
        Fail(fmt::format("no active dropdown named {}", name));
        return false;
    }
    int index = -1;
    // With two options of the same text the last one is picked, as the loop does not stop at a
    // match.
    for (size_t i = 0; i < dropdown->options.size(); ++i)
        if (dropdown->options[i].text == option) index = static_cast<int>(i);
    if (index < 0) {
        std::string known;
        for (auto& o : dropdown->options) known += (known.empty() ? "" : ", ") + o.text;
        Fail(fmt::format("{} has no option \"{}\" (it offers {})", name, option, known));
        return false;
    }
    if (frame_ < 2) {  // open the list
        auto rect = driver_.screenRectOf ? driver_.screenRectOf(dropdown->gameObject()) : std::nullopt;
        if (!rect) {
            Fail(fmt::format("{} is not on screen", name));
            return false;
        }
        clickAt(rect->Center());
        return false;
    }
    GameObject* list = dropdown->listObject();
    if (frame_ == 2) {  // scroll the option into view, as the wheel would
        if (!list) {
            Fail(fmt::format("{} did not open its list", name));
            return false;
        }
        if (auto* scroll = list->GetComponentInChildren<ui::ScrollRect>()) {
            float n = static_cast<float>(dropdown->options.size());
            float shown = std::max(1.0f, std::min(n, static_cast<float>(dropdown->visibleItems)));
            // 1 is the top of the list and 0 the bottom; the aim is to centre the option. With 10
            // options, 4 shown and index 5 this is 1 - (5 - 1.5) / 6, about 0.42. Index 0 gives
            // 1.25 and index 9 gives -0.25, which the clamp turns into 1 and 0. The test for n >
            // shown also keeps the division away from zero when all options fit.
            float position = n > shown ? 1 - (index - (shown - 1) / 2) / (n - shown) : 1;
            scroll->SetVerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
            scroll->StopMovement();
        }
        ++frame_;
        return false;
    }
    if (frame_ < 5) {  // click the option (frames 3 and 4)
        // The item's name holds both index and text, such as "Item 2: Hard", and must match what
        // the dropdown calls its rows.
        GameObject* item = list ? list->FindDeep("Item " + std::to_string(index) + ": " + option) : nullptr;
        auto rect = item && driver_.screenRectOf ? driver_.screenRectOf(item) : std::nullopt;
        // Only the press needs the option on screen. If it is gone at the release, from_ still
        // holds the point that was pressed.
        if (frame_ == 3 && !rect) {
            Fail(fmt::format("option \"{}\" of {} is not on screen", option, name));
            return false;
        }
        if (rect) from_ = rect->Center();
        // frame_ is advanced first, so the test below reads the new value: 4 means this is the
        // press.
        frame_ = frame_ == 3 ? 4 : 5;
        if (frame_ == 4) {
            driver_.pointerMove(from_);
            driver_.pointerDown(from_);
        } else {
            driver_.pointerUp(from_);
        }
        return false;
    }
    if (frame_ == 5) {  // the click lands during the next frame
        ++frame_;
        return false;
    }
    if (dropdown->value() != index) {
        Fail(fmt::format("{} shows option {} after picking \"{}\"", name, dropdown->value(), option));
        return false;
    }
    return true;
}

// Every "${name}" in the step's texts becomes what a remember step kept under that name.
Json ScenarioRunner::Substituted(const Json& step) const {
    if (step.is_string()) {
        std::string s = step.get<std::string>();
        for (const auto& [name, value] : remembered_) {
            const std::string key = "${" + name + "}";
            // The search resumes after the inserted value, so a value that contains its own
            // placeholder cannot loop for ever. With id kept as "abc", "weapons.${id}.level"
            // becomes "weapons.abc.level"; an unknown name stays as written.
            for (size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + value.size())) s.replace(at, key.size(), value);
        }
        return s;
    }
    if (step.is_array() || step.is_object()) {
        Json out = step;
        // Only values are filled in; the keys of an object keep their text.
        for (auto& [k, v] : out.items()) v = Substituted(v);
        return out;
    }
    return step;
}

// Keeps a value of the record for later steps: the key at "index" of the map at "recordKey" (ids that are
// made while the script runs, such as a new custom weapon's GUID), or the text at "record".
bool ScenarioRunner::RunRemember(const Json& step) {
    auto record = driver_.record ? driver_.record() : std::nullopt;
    std::string as = step.value("as", "");
    if (!record || as.empty()) {
        Fail(record ? "remember needs \"as\"" : "no active progress record to read");
        return false;
    }
    if (step.contains("recordKey")) {
        const Json* map = JsonAtPath(*record, step["recordKey"].get<std::string>());
        // A position in the order the record's JSON lists its keys, since ordered_json keeps
        // insertion order; 0 when not given.
        size_t index = step.value("index", 0u);
        if (!map || !map->is_object() || index >= map->size()) {
            Fail(fmt::format("record {} has no entry {}", step["recordKey"].get<std::string>(), index));
            return false;
        }
        remembered_[as] = std::next(map->begin(), static_cast<std::ptrdiff_t>(index)).key();
        return true;
    }
    const Json* v = step.contains("record") ? JsonAtPath(*record, step["record"].get<std::string>()) : nullptr;
    if (!v) {
        Fail("remember needs \"recordKey\" or a \"record\" path that exists");
        return false;
    }
    // Kept as text: a number 5 becomes "5". Filled in later it is still text, so an "equals" of
    // "${n}" does not match the number 5.
    remembered_[as] = v->is_string() ? v->get<std::string>() : v->dump();
    return true;
}

void ScenarioRunner::BeforeFrame(float frameSeconds) {
    // Several instant steps may run in one frame; a step that needs frames returns.
    for (int guard = 0; guard < 64 && !finished_; ++guard) {
        const Json step = Substituted(steps_[index_]);
        const std::string kind = step["do"].get<std::string>();
        // Gives the point for a key: the centre of a named object, or a pair such as [640, 360]
        // taken as it is. On false it has already called Fail, so callers just return.
        auto centreOf = [&](const std::string& key, Vec2& out) -> bool {
            if (!step.contains(key)) {
                Fail("missing \"" + key + "\"");
                return false;
            }
            if (step[key].is_array() && step[key].size() == 2) {
                out = {step[key][0].get<float>(), step[key][1].get<float>()};
                return true;
            }
            std::string name = step[key].get<std::string>();
            GameObject* g = FindObject(name);
            auto rect = g && driver_.screenRectOf ? driver_.screenRectOf(g) : std::nullopt;
            if (!rect) {
                Fail(fmt::format("no active object named {} on screen", name));
                return false;
            }
            out = rect->Center();
            return true;
        };

        if (kind == "wait") {
            if (step.contains("frames")) {
                // With 3 frames, frame_ reads 0, 1 and 2 on the calls that return; the fourth call
                // moves on and starts the next step at once.
                if (frame_++ < step["frames"].get<int>()) return;
            } else {
                // Sums the frame times passed in, not real time: 0.05 s at 0.02 s a frame returns
                // three times.
                if (elapsed_ < step.value("seconds", 0.0)) {
                    elapsed_ += frameSeconds;
                    return;
                }
            }
            Next();
        } else if (kind == "waitScene") {
            std::string name = step.value("name", "");
            // Readiness is tested before the time-out, so a scene found ready passes however late
            // it is.
            if (driver_.sceneReady && driver_.sceneReady(name)) {
                Next();
                continue;
            }
            elapsed_ += frameSeconds;
            if (elapsed_ > step.value("timeout", 10.0)) {
                Fail(fmt::format("scene {} was not ready within {} s", name, step.value("timeout", 10.0)));
                return;
            }
            return;
        } else if (kind == "waitFor") {
            // Work that completes in real time (the network): poll the condition each frame, with a real
            // time-out, and let the frames pass slowly meanwhile so a wait costs few frames.
            if (frame_++ == 0) realStart_ = std::chrono::steady_clock::now();
            std::string why = CheckExpect(step);
            if (why.empty()) {
                Next();
                continue;
            }
            double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart_).count();
            if (waited > step.value("timeout", 10.0)) {
                Fail(fmt::format("not so within {} s: {}", step.value("timeout", 10.0), why));
                return;
            }
#ifndef __EMSCRIPTEN__
            // Paces the polling at 4 ms or more a frame; the web build goes without this pause.
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
#endif
            return;
        } else if (kind == "click") {
            // Press this frame, release the next: a click as the event system sees it.
            if (frame_ == 0) {
                if (!centreOf(step.contains("object") ? "object" : "screen", from_)) return;
                driver_.pointerMove(from_);
                driver_.pointerDown(from_);
                ++frame_;
                return;
            }
            // The release goes to the point of the press, even if the object has moved or vanished
            // since.
            driver_.pointerUp(from_);
            Next();
            return;
        } else if (kind == "press" || kind == "release" || kind == "move") {
            // Each of these takes a frame of its own, so a press, some moves and a release can be
            // scripted as separate steps with waits between them.
            Vec2 p;
            if (!centreOf(step.contains("object") ? "object" : "screen", p)) return;
            driver_.pointerMove(p);
            if (kind == "press") driver_.pointerDown(p);
            if (kind == "release") driver_.pointerUp(p);
            Next();
            return;
        } else if (kind == "drag") {
            if (frame_ == 0) {
                // Both ends are fixed at the press; a target that moves during the drag is not
                // followed.
                if (!centreOf("from", from_) || !centreOf("to", to_)) return;
                driver_.pointerMove(from_);
                driver_.pointerDown(from_);
                ++frame_;
                return;
            }
            if (frame_ <= kDragFrames) {
                // Equal steps along the line: frame 6 is at 6 / 12, halfway, and frame 12 at to_
                // itself. With press and release the drag takes 14 frames.
                float t = static_cast<float>(frame_) / kDragFrames;
                driver_.pointerMove(from_ + (to_ - from_) * t);
                ++frame_;
                return;
            }
            driver_.pointerUp(to_);
            Next();
            return;
        } else if (kind == "clickWhileActive") {
            // A click, a few frames' rest, and again while the object is still there.
            const int cycle = 2 + kClickGapFrames;
            const int phase = frame_ % cycle;
            if (phase == 0) {
                const std::string name = step.value("object", "");
                GameObject* g = FindObject(name);
                // Gone or never there: both pass, even without a click.
                if (!g) {
                    Next();
                    continue;
                }
                // Whole cycles so far are the clicks made: with a max of 3, frame 18 gives 3 and
                // the step fails if the object is still there.
                const int done = frame_ / cycle;
                if (done >= step.value("max", 1)) {
                    Fail(fmt::format("{} is still active after {} clicks", name, done));
                    return;
                }
                if (!centreOf("object", from_)) return;
                driver_.pointerMove(from_);
                driver_.pointerDown(from_);
            } else if (phase == 1) {
                driver_.pointerUp(from_);
            }
            ++frame_;
            return;
        } else if (kind == "key") {
            driver_.key(step.value("name", ""));
            Next();
            return;
        } else if (kind == "type") {
            // The click comes first to give the field focus, and the text is sent a frame after
            // the release so that the click has been handled by then.
            if (frame_ == 0) {
                if (!centreOf("object", from_)) return;
                driver_.pointerMove(from_);
                driver_.pointerDown(from_);
                ++frame_;
                return;
            }
            if (frame_ == 1) {
                driver_.pointerUp(from_);
                ++frame_;
                return;
            }
            driver_.text(step.value("text", ""));
            Next();
            return;
        } else if (kind == "remember") {
            // There is no return after a success, so the next step runs in the same frame.
            if (!RunRemember(step)) return;
            Next();
        } else if (kind == "select") {
            if (!RunSelect(step)) return;
            Next();
            continue;
        } else if (kind == "expect") {
            if (!RunExpect(step)) return;
            Next();
        } else if (kind == "screenshot") {
            // Returning after the request lets the frame be drawn before a later step can change
            // what it shows.
            if (driver_.screenshot) driver_.screenshot(step.value("file", "scenario.png"));
            Next();
            return;
        }
    }
}

}  // namespace wexo::shell
