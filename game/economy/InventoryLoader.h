#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zentoro {

// On a level layout: puts the equipped wall players on the layout's placement points (the
// children of its first child) before the layout's first frame, borrowing them from the
// match controller's pool, and gives them back, hidden at the pool's origin, when the layout
// is removed.
class InventoryLoader : public zen::Component {
 public:
  zen::ObjectRef m_PlayerPoints;
  int m_ChildInt = 0;
  std::vector<zen::ObjectRef> m_UsedObjects;

  void Start() override;
  void OnDestroy() override;
  void UpdatePlayers();
  std::string_view TypeName() const override { return "InventoryLoader"; }
};

}  // namespace zentoro
