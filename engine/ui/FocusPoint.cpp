/*
 * Sets the flag before running the callbacks, so HasFocus() gives the new state inside them.
 */
#include "engine/ui/FocusPoint.h"

namespace zen {

void FocusPoint::Focus() {
  focused_ = true;
  for (auto& f : onFocus)
    if (f) f();
}

void FocusPoint::LoseFocus() {
  focused_ = false;
  for (auto& f : onFocusLost)
    if (f) f();
}

}  // namespace zen
