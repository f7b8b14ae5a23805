#pragma once
// A sound field: a dropdown of sound events bound to one of the five sound fields of the weapon being
// edited. Choosing a sound previews it: a one-shot plays once; a loop plays for three seconds from the
// preview area's body, and choosing another loop meanwhile cuts the running one at once.
#include <string>
#include <vector>

#include "itemcreator/custom_item_field_target.h"
#include "platform/audio/audio_system.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wexo::platform {
class Rigidbody2D;
}
namespace wexo::platform::ui {
class Dropdown;
}

namespace wexo::itemcreator {

class CustomItemAudioDropdownField : public platform::Behaviour {
public:
    enum class Preview { None, OneShot, Loop };
    static constexpr float kLoopPreviewSeconds = 3;

    std::string tooltip;
    std::string propertyName;
    platform::Ref<platform::Rigidbody2D> rb2d;  // loop previews play from its object
    platform::ui::Dropdown* inputField = nullptr;
    std::vector<DropdownOption> dropdownOptions;
    platform::audio::EventInstance loopingSoundEvent;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fill();
    void OnFieldChangeAction();
    // Previews the chosen sound (nothing while filling or for no sound); says what it did.
    Preview PlaySound();
    platform::Routine PlayLoopingSfx(std::string sfx, float time);

    // The weapon's event path for the property; none when unknown or nothing is edited.
    static std::optional<std::string> CurrentValue(const std::string& propertyName);
    static bool WriteValue(const std::string& propertyName, const std::string& eventPath);
    static bool IsKnownProperty(const std::string& propertyName);
    static bool IsLoopProperty(const std::string& propertyName);

private:
    std::string SelectedValue() const;
    bool ready_ = false;
};

}  // namespace wexo::itemcreator
