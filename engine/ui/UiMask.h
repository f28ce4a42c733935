#pragma once
#include "engine/core/Component.h"

namespace zen {

// Clips everything below its object to the object's UiRect box: pictures, texts and models
// are cut at its edges, and presses outside it do not reach them (a carousel's viewport).
// Masks inside masks clip to the overlap of their boxes.
class UiMask : public Component {
 public:
  std::string_view TypeName() const override { return "UiMask"; }
};

}  // namespace zen
