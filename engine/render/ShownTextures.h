#pragma once

namespace zen {

class Scene;

// The textures a scene shows now: those of its active meshes' materials and of its active
// interface pictures. A painted texture makes its pixels when they are first read; painting
// them here, ahead (while a window still opens), leaves the frame that first shows them
// only their upload.
class ShownTextures {
 public:
  static void Paint(const Scene& scene);
};

}  // namespace zen
