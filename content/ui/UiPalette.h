#pragma once
#include <glm/glm.hpp>

namespace zentoro {

// Colours the screens share, so the gold of a reward and of a score stay the same gold.
inline const glm::vec4 kGold{1.0f, 0.82f, 0.2f, 1.0f};
// The strip behind a line of text over the game: lighter over busy parts of the screen.
inline const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.45f};
inline const glm::vec4 kLightShade{0.0f, 0.0f, 0.0f, 0.35f};

}  // namespace zentoro
