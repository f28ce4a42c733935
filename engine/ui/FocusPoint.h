#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace zen {

// One stop of a carousel: the card it sits on gains the focus when the list settles on it
// and loses it when another card takes it. The scene wires the two events to the card's
// look (grown, lit, a frame).
class FocusPoint : public Component {
 public:
  std::vector<std::function<void()>> onFocus;
  std::vector<std::function<void()>> onFocusLost;

  void Focus();
  void LoseFocus();
  bool HasFocus() const { return focused_; }

  std::string_view TypeName() const override { return "FocusPoint"; }

 private:
  bool focused_ = false;
};

}  // namespace zen
