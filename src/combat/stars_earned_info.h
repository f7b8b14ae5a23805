#pragma once
// One reason for stars at the end of a level, and how many it pays.
#include <cstdint>
#include <string>

namespace wexo::combat {

struct StarsEarnedInfo {
    int32_t starsEarned = 0;
    std::string reason = "Stars Earned!";
    bool operator==(const StarsEarnedInfo&) const = default;
};

}  // namespace wexo::combat
