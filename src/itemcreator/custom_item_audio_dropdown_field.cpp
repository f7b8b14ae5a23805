/*
 * Ties a dropdown to one sound path of the edited weapon, chosen by property name. Enabling the
 * field fills the dropdown from the weapon; a later change writes the selected path back and then
 * previews it. The ready_ flag is false during filling and while disabled, and holds back both the
 * change callback and the preview. Reading, writing and the choice between one-shot and loop all
 * go through the same table.
 */
#include "itemcreator/custom_item_audio_dropdown_field.h"

#include "combat/weapon.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/dropdown.h"

namespace wexo::itemcreator {

namespace {
// The member pointer lets one entry serve both reading and writing; `loop` decides how the sound
// is previewed.
struct SoundProperty {
    const char* name;
    std::string combat::Weapon::*field;
    bool loop;
};
constexpr SoundProperty kSoundProperties[] = {
    {"sfxOnCreate", &combat::Weapon::sfxOnCreate, false},
    {"sfxOnHit", &combat::Weapon::sfxOnHit, false},
    {"sfxOnDeath", &combat::Weapon::sfxOnDeath, false},
    {"sfxWhileAlive", &combat::Weapon::sfxWhileAlive, true},
    {"sfxWhileFiring", &combat::Weapon::sfxWhileFiring, true},
};
const SoundProperty* Find(const std::string& name) {
    for (const auto& p : kSoundProperties)
        if (name == p.name) return &p;
    return nullptr;
}
}  // namespace

bool CustomItemAudioDropdownField::IsKnownProperty(const std::string& p) { return Find(p) != nullptr; }
bool CustomItemAudioDropdownField::IsLoopProperty(const std::string& p) {
    const SoundProperty* s = Find(p);
    return s && s->loop;
}

std::optional<std::string> CustomItemAudioDropdownField::CurrentValue(const std::string& p) {
    const SoundProperty* s = Find(p);
    auto w = EditedWeapon();
    if (!s || !w) return std::nullopt;
    return (*w).*(s->field);
}

bool CustomItemAudioDropdownField::WriteValue(const std::string& p, const std::string& eventPath) {
    const SoundProperty* s = Find(p);
    auto w = EditedWeapon();
    if (!s || !w) return false;
    (*w).*(s->field) = eventPath;
    return true;
}

void CustomItemAudioDropdownField::Awake() {
    if (!inputField) return;
    // The subscription holds a Ref instead of a bare pointer, and checks it on each change, in
    // case the field is gone by then.
    platform::Ref<CustomItemAudioDropdownField> self(this);
    inputField->onValueChanged.Subscribe([self](int) {
        if (auto* f = self.get(); f && f->ready_) f->OnFieldChangeAction();
    });
}

void CustomItemAudioDropdownField::OnEnable() { Fill(); }

// A routine stops with its hidden tab, so the loop it started must stop here too.
void CustomItemAudioDropdownField::OnDisable() {
    StopAllCoroutines();
    loopingSoundEvent.Stop(platform::audio::StopMode::Immediate);
    ready_ = false;
}

void CustomItemAudioDropdownField::Fill() {
    if (!inputField) return;
    ShowOptions(inputField, dropdownOptions);
    ready_ = false;
    // A sound this list does not offer shows no option rather than a wrong one.
    auto value = CurrentValue(propertyName);
    // With no value at all (unknown name or nothing edited) the first option is selected.
    inputField->SetValueWithoutNotify(value ? IndexOfValue(dropdownOptions, *value) : 0);
    ready_ = true;
}

std::string CustomItemAudioDropdownField::SelectedValue() const {
    int i = inputField ? inputField->value() : -1;
    // An index outside the options reads as an empty path, which PlaySound takes as nothing to
    // play.
    if (i < 0 || i >= static_cast<int>(dropdownOptions.size())) return "";
    return dropdownOptions[static_cast<size_t>(i)].OptionValue;
}

void CustomItemAudioDropdownField::OnFieldChangeAction() {
    WriteValue(propertyName, SelectedValue());
    PlaySound();
}

CustomItemAudioDropdownField::Preview CustomItemAudioDropdownField::PlaySound() {
    std::string value = SelectedValue();
    if (!ready_ || value.empty()) return Preview::None;
    if (!IsLoopProperty(propertyName)) {
        platform::audio::Audio().PlayOneShot(value, platform::Vec2{0, 0});
        return Preview::OneShot;
    }
    // The old routine must end first, because both share loopingSoundEvent. If loop B were chosen
    // two seconds after loop A, A's routine would otherwise wake one second later and stop B.
    StopAllCoroutines();
    StartCoroutine(PlayLoopingSfx(value, kLoopPreviewSeconds));
    return Preview::Loop;
}

// The path is taken by value so that the coroutine keeps its own copy across the wait, after
// PlaySound has returned.
platform::Routine CustomItemAudioDropdownField::PlayLoopingSfx(std::string sfx, float time) {
    loopingSoundEvent.Stop(platform::audio::StopMode::Immediate);
    loopingSoundEvent = platform::audio::Audio().CreateInstance(sfx);
    if (auto* body = rb2d.get()) {
        platform::Ref<platform::GameObject> object(body->gameObject());
        // The position is looked up through the Ref whenever it is asked for, so the sound follows
        // the object and reports no position once the object is gone.
        loopingSoundEvent.AttachTo([object]() -> std::optional<platform::Vec2> {
            if (auto* o = object.get()) return o->position();
            return std::nullopt;
        });
    }
    loopingSoundEvent.Start();
    co_await platform::WaitSeconds{time};
    loopingSoundEvent.Stop(platform::audio::StopMode::AllowFadeOut);
}

}  // namespace wexo::itemcreator
