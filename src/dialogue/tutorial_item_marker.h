#pragma once
// A spot in the inventory that the tutorial's hand starts from: it sits on the bubble of the item the
// tutorial talks about, or on the first bubble when that item is not (yet) there, and where the grid puts
// its first bubble while the inventory has none.
#include <string>

#include "platform/core/component.h"

namespace wexo::dialogue {

class TutorialItemMarker : public platform::Behaviour {
public:
    std::string itemId;

    void LateUpdate() override;
};

}  // namespace wexo::dialogue
