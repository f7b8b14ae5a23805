#pragma once
// The chapter a level object belongs to (kept with the level; the flow reads the chapter from the record).
#include <memory>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wexo::progress {
struct StoryLevelPack;
}

namespace wexo::combat {

class LevelSettings : public platform::Behaviour {
public:
    std::shared_ptr<const progress::StoryLevelPack> storyLevelPacks;
    // The map's background colour: what the camera shows beyond the map's edges.
    std::optional<platform::Color> backgroundColor;
};

}  // namespace wexo::combat
