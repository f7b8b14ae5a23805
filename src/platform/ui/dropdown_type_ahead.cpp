/*
 * Matches typed text against the options of an open dropdown. Update gathers the typed characters
 * into a prefix, Find looks for the first option that begins with it, and a match is selected
 * before the list is hidden. A closed list takes no input.
 */
#include "platform/ui/dropdown_type_ahead.h"

#include <cctype>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/dropdown.h"

namespace wexo::platform::ui {

namespace {
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) return false;
    return true;
}
}  // namespace

void DropdownTypeAhead::Awake() {
    if (!dropdown) dropdown = gameObject()->GetComponent<Dropdown>();
}

int DropdownTypeAhead::Find(const std::string& prefix) const {
    if (!dropdown || prefix.empty()) return -1;
    for (size_t i = 0; i < dropdown->options.size(); ++i)
        if (StartsWithNoCase(dropdown->options[i].text, prefix)) return static_cast<int>(i);
    return -1;
}

void DropdownTypeAhead::Update() {
    if (!dropdown || !dropdown->IsExpanded()) return;
    const std::string& text = Input::textTyped();
    if (text.empty()) return;
    double now = Engine::Get().time.unscaledTime;
    // A pause longer than resetSeconds starts a new prefix; "b" then "e" half a second later
    // searches for "be". A prefix that matches nothing is kept until such a pause.
    if (now - lastTyped_ > resetSeconds) typed_.clear();
    lastTyped_ = now;
    typed_ += text;
    if (int i = Find(typed_); i >= 0) {
        dropdown->SetValue(i);
        dropdown->Hide();
    }
}

}  // namespace wexo::platform::ui
