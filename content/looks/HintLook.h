#pragma once
#include <memory>

#include <glm/glm.hpp>

namespace zen {
class Texture;
}

namespace zentoro {

// Pictures of the tutorial's hints, drawn in code.
class HintLook {
 public:
  // A white hand with its index finger pointing up and a dark rim, `width` pixels wide and
  // 1.25 times as high.
  static std::shared_ptr<zen::Texture> Finger(int width = 96);
  // Where the fingertip lies in the picture, as a share of its width and height from the
  // bottom-left (the pivot that puts the fingertip on a point).
  static constexpr glm::vec2 kFingertip{0.40f, 0.97f};
};

}  // namespace zentoro
