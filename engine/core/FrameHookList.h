#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/FrameHooks.h"

namespace zen {

// The subsystems the frame calls at its fixed moments, in the order they joined.
class FrameHookList {
 public:
  void Add(FrameHooks* hooks) { hooks_.push_back(hooks); }
  void Remove(FrameHooks* hooks) {
    hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), hooks), hooks_.end());
  }
  auto begin() const { return hooks_.begin(); }
  auto end() const { return hooks_.end(); }

 private:
  std::vector<FrameHooks*> hooks_;
};

}  // namespace zen
