#pragma once
#include "engine/core/Ref.h"

namespace zen {
class Scene;
class Image;
}  // namespace zen

namespace zentoro {

// The match scene's user interface root "Canvas": the loading cover, the in-game display,
// the pause menu and the black fade overlay.
class GameplayCanvas {
 public:
  struct Parts {
    zen::ObjectRef canvas;
    zen::Ref<zen::Image> blackScreen;
  };
  static Parts Build(zen::Scene& scene);
};

}  // namespace zentoro
