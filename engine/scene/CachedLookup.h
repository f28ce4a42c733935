#pragma once
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"

namespace zen {

// The answer to a question about the active scene ("the main camera") kept until the scene
// changes: another scene became active, or SceneObject::StructureVersion moved (an object
// came or went, was switched on or off, re-tagged, re-parented, or had a component added,
// enabled or disabled).
template <class T>
class CachedLookup {
 public:
  // `find` searches the scene: it is called only when the kept answer may be out of date.
  template <class Find>
  T* Get(Find find) {
    const Scene& active = Scene::Active();
    if (scene_ != &active || version_ != SceneObject::StructureVersion()) {
      found_ = find(active);
      scene_ = &active;
      version_ = SceneObject::StructureVersion();
    }
    return found_;
  }

 private:
  const Scene* scene_ = nullptr;
  uint64_t version_ = 0;
  T* found_ = nullptr;
};

}  // namespace zen
