#pragma once

namespace zen {
class SceneObject;
}

namespace zentoro {

// The trails that follow a kicked ball: particle systems that play as soon as they are
// spawned and leave their particles behind in the world.
class TrailLook {
 public:
  // A soft white vapour trail.
  static void Smoke(zen::SceneObject& root);
  // Glowing sparks (the bet trail).
  static void Sparks(zen::SceneObject& root);
};

}  // namespace zentoro
