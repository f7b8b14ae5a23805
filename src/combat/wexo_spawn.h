#pragma once
// Where the hero starts in a level.
#include "platform/core/component.h"

namespace wexo::combat {

class WexoSpawn : public platform::Behaviour {};

}  // namespace wexo::combat
