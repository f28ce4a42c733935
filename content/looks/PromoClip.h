#pragma once
#include <functional>
#include <string>

namespace zen {
class Texture;
}

namespace zentoro {

// The clips the ads and the house ad play: a short loop of a free kick curling past a
// keeper into the net, tinted by a colour taken from the clip's name, so each promoted
// game has a look of its own.
class PromoClip {
 public:
  using Painter = std::function<void(zen::Texture& picture, double seconds)>;
  static Painter For(const std::string& name);
  // One frame of the clip named `name` at `seconds` into it.
  static void Paint(zen::Texture& picture, double seconds, const std::string& name);
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 200;
};

}  // namespace zentoro
