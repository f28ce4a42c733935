#pragma once
#include <string_view>

#include "content/looks/FigureLook.h"
#include "engine/core/Component.h"

namespace zentoro {

// A shop card's figure (a guard kind's wall player or keeper): its mesh is made when the card
// is first shown, not when the menu is built. The menu's first frame shows no shop, and the
// figures of every kind took most of the time the menu took to build.
class FigurePreview : public zen::Component {
 public:
  FigurePreview(int kind, FigureLook::Role role) : kind_(kind), role_(role) {}

  void Start() override;
  std::string_view TypeName() const override { return "FigurePreview"; }

 private:
  int kind_;
  FigureLook::Role role_;
};

}  // namespace zentoro
