#pragma once
// One trait symbol on the compendium page (with the trait's name beside it, so the symbol can be learnt).
#include <string>

#include "platform/core/component.h"

namespace wexo::platform::ui {
class Image;
class Label;
}

namespace wexo::compendium {

class CompendiumLookupTrait : public platform::Behaviour {
public:
    platform::ui::Image* traitSymbol = nullptr;
    platform::ui::Label* traitName = nullptr;  // may be absent

    // Shows "ItemIcons/Traits/<trait>"; a bracketed id ("[Metal]") is taken without its brackets.
    void SetTraitSymbol(const std::string& traitId);
};

}  // namespace wexo::compendium
