#pragma once
// Templates: named factories that build an object tree, copied into scenes with Instantiate.
#include <functional>
#include <map>
#include <string>

namespace wexo::platform {

class GameObject;

using TemplateFactory = std::function<GameObject*(GameObject* parent)>;

class TemplateRegistry {
public:
    void Register(const std::string& name, TemplateFactory factory) { factories_[name] = std::move(factory); }
    bool Has(const std::string& name) const { return factories_.count(name) > 0; }
    const TemplateFactory* Get(const std::string& name) const {
        auto it = factories_.find(name);
        return it == factories_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, TemplateFactory> factories_;
};

// Builds a copy of the named template under `parent` (or at the active scene's root). Awake and OnEnable
// of the new objects run once the whole tree is built. Unknown names log and return null.
GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr);

}  // namespace wexo::platform
