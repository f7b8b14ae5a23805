#pragma once
// The chapter a level object belongs to (kept with the level; the flow reads the chapter from the record).
#include <memory>

#include "platform/core/component.h"

namespace wexo::progress {
struct StoryLevelPack;
}

namespace wexo::combat {

class LevelSettings : public platform::Behaviour {
public:
    std::shared_ptr<const progress::StoryLevelPack> storyLevelPacks;
};

}  // namespace wexo::combat
