/*
 * Builds scenes, finds objects in them and takes them down again. Load and unload requests only
 * join a queue; ProcessPending carries them out in order and then marks each shared operation
 * done, which is what waiting routines poll. Both kinds of load go through BuildScene, which makes
 * the new scene active while its builder runs.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/services/log.h"

namespace wexo::platform {

// Defined here because destroying roots_ needs the complete GameObject type, which the header only
// declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::Find(const std::string& objectName) const {
    for (auto& r : roots_) {
        // A root awaiting destruction is skipped with its whole subtree. Otherwise a root and its
        // descendants are searched before the next root.
        if (r->destroyRequested()) continue;
        if (r->name == objectName) return r.get();
        if (auto* g = r->FindDeep(objectName)) return g;
    }
    return nullptr;
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    // The name is looked up only when the queue is processed, so a scene may be registered after
    // this call.
    pending_.push_back({true, name, nullptr, op});
    return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    if (!scene || scene->persistent_) {
        LogError("UnloadSceneAsync: the persistent scene stays loaded");
        // Already done, so a routine awaiting the refused request continues at once.
        op->isDone = true;
        return op;
    }
    // A second request for the same scene finds it gone from scenes_ and still completes.
    pending_.push_back({false, scene->name(), scene, op});
    return op;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    for (auto& s : scenes_)
        if (s.get() == scene && s->loaded_) {
            active_ = scene;
            return true;
        }
    return false;
}

Scene* SceneManager::BuildScene(const std::string& name, const SceneBuilder& builder) {
    auto scene = std::make_unique<Scene>(name);
    Scene* raw = scene.get();
    // Listed before the builder runs, so lookups by name already find it; loaded_ stays false
    // until the builder returns, and SetActiveScene refuses it until then.
    scenes_.push_back(std::move(scene));
    // Objects made by the builder (and by their Awake) belong to the new scene.
    Scene* previous = active_;
    active_ = raw;
    {
        // The inner block ends this scope while the new scene is still active.
        Engine::BuildScope build;
        builder(*raw);
    }
    raw->loaded_ = true;
    active_ = previous ? previous : raw;
    return raw;
}

Scene* SceneManager::LoadPersistentScene(const std::string& name, const SceneBuilder& builder) {
    Scene* s = BuildScene(name, builder);
    s->persistent_ = true;
    if (!active_ || active_ == s) active_ = s;
    return s;
}

void SceneManager::ProcessPending() {
    // Taking the queue out first lets builders and teardown hooks queue more requests without
    // disturbing this loop; those wait for the next call.
    auto work = std::move(pending_);
    pending_.clear();
    Engine& engine = Engine::Get();
    for (auto& p : work) {
        if (p.load) {
            auto it = builders_.find(p.name);
            if (it == builders_.end()) {
                LogErrorF("Scene '{}' is not registered", p.name);
                // Marked done although nothing was built, so waiters don't hang; progress stays 0.
                p.op->isDone = true;
                continue;
            }
            BuildScene(p.name, it->second);
        } else {
            auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == p.scene; });
            if (it != scenes_.end()) {
                Scene* s = it->get();
                s->unloading_ = true;
                // Iterates over a copied list of pointers, so hooks may add roots meanwhile.
                for (auto& root : s->GetRootGameObjects()) engine.TearDown(root);
                if (active_ == s) active_ = nullptr;
                // Teardown hooks may have queued more objects into this scene; they go with it. They may also
                // have loaded scenes, so the scene is looked up again (by its pointer, before it is moved out).
                auto at = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& q) { return q.get() == s; });
                // Holding the scene here keeps it alive while its objects are destroyed, after it
                // has left the list.
                auto owned = std::move(*at);
                scenes_.erase(at);
                owned->roots_.clear();
                if (!active_ && !scenes_.empty()) active_ = scenes_.front().get();
            }
        }
        p.op->progress = 1;
        p.op->isDone = true;
    }
}

}  // namespace wexo::platform
