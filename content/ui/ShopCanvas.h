#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace zen {
class Component;
class Scene;
class SceneObject;
class Transform;
}  // namespace zen

namespace zentoro {

class ShopController;

// The item shop's panel "m_ShopMenu", laid out in 640 × 960 reference units, for the main
// menu and for the game-over screen: the title and close button "Btn_CloseShop" at the top,
// one view per section with its product carousel (balls tumbling on their stands, stadium
// postcards, guard figures with their keeper) and, at the bottom, the action buttons
// "Btn_PurchaseButtonClicked" (with the price), "Btn_EquipButtonClicked" and the "InUse"
// marker above the section tabs "Btn_UpdateSection_0" to "_2".
//
// Children of the panel, in order: in the menu the top bar, the views and the bottom bar;
// on the game-over screen a backdrop and the coin counter come first (the notch offsets
// count on these positions).
class ShopCanvas {
 public:
  struct Parts {
    zen::ObjectRef panel;
    zen::ObjectRef coinCounter;  // game-over screen only; child 2 holds the balance text
    ShopController* shop = nullptr;
  };
  // Builds the panel under `parent`, hidden, with its ShopController (disabled until the
  // shop opens) on `host`. The close button calls `closeMethod` of `closer`.
  static Parts Build(zen::Scene& scene, zen::Transform& parent, zen::SceneObject& host,
                     zen::Component& closer, const std::string& closeMethod, bool inMatch);
};

}  // namespace zentoro
