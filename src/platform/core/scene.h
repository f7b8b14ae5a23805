#pragma once
// Scenes: trees of objects built by registered scene builders, loaded additively by name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/routine.h"

namespace wexo::platform {

class GameObject;

class Scene {
public:
    explicit Scene(std::string n) : name_(std::move(n)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    bool isPersistent() const { return persistent_; }
    // Its objects are being torn down because the scene is unloading (or the game is closing): what they do
    // on their way out must not reach the scene that comes next.
    bool isUnloading() const { return unloading_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    // The first object of this name in the scene (depth-first), active or not.
    GameObject* Find(const std::string& objectName) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    std::string name_;
    bool loaded_ = false;
    bool persistent_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }

    // The load finishes at the start of a later frame: the builder runs then, and the operation is done.
    AsyncOperationPtr LoadSceneAsync(const std::string& name);
    // Unloading destroys the scene's objects (OnDisable, OnDestroy) on a later frame.
    AsyncOperationPtr UnloadSceneAsync(Scene* scene);
    // Builds a scene now and keeps it for the application's lifetime.
    Scene* LoadPersistentScene(const std::string& name, const SceneBuilder& builder);

    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene* GetSceneAt(int index) const { return scenes_.at(index).get(); }
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);

    // Runs queued loads and unloads; called by the engine at the start of a frame.
    void ProcessPending();

private:
    friend class Engine;
    struct Pending {
        bool load;
        std::string name;
        Scene* scene;
        AsyncOperationPtr op;
    };
    Scene* BuildScene(const std::string& name, const SceneBuilder& builder);
    std::map<std::string, SceneBuilder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Pending> pending_;
    Scene* active_ = nullptr;
};

}  // namespace wexo::platform
