#pragma once
// A row of keyed display parts (pictures, texts, objects), filled by key: the rows of the package preview
// ("name", "description", "sprite").
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"

namespace wexo::platform {
class GameObject;
}
namespace wexo::platform::ui {
class Image;
class Label;
}

namespace wexo::itemcreator {

class GenericDisplayField : public platform::Behaviour {
public:
    std::vector<std::pair<std::string, platform::ui::Image*>> imageFields;
    std::vector<std::pair<std::string, platform::ui::Label*>> textFields;
    std::vector<std::pair<std::string, platform::GameObject*>> genericFields;

    // The first entry of that key, or null.
    platform::ui::Image* GetImageField(const std::string& key) const { return Get(imageFields, key); }
    platform::ui::Label* GetTextField(const std::string& key) const { return Get(textFields, key); }
    platform::GameObject* GetGenericField(const std::string& key) const { return Get(genericFields, key); }

private:
    template <class T>
    static T* Get(const std::vector<std::pair<std::string, T*>>& fields, const std::string& key) {
        for (const auto& [k, v] : fields)
            if (k == key) return v;
        return nullptr;
    }
};

}  // namespace wexo::itemcreator
