#pragma once
#include <stdexcept>

namespace zen {

// The one object of a kind that the running engine owns (its scheduler, scenes, physics
// world, renderer, sound output, and the engine itself as the app's loop), found by the game
// and by the parts of the engine below the one that owns it. The engine sets each while it
// runs and clears it when it goes.
template <class T>
class Current {
 public:
  // Null while no engine runs.
  static T* Find() { return instance_; }
  static T& Get() {
    if (!instance_) throw std::logic_error("no engine is running");
    return *instance_;
  }

 private:
  friend class Engine;
  static void Set(T* instance) { instance_ = instance; }

  static inline T* instance_ = nullptr;
};

}  // namespace zen
