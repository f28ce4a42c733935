#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zentoro {

// Shows the goalkeeper model that goes with the equipped wall players: one model per
// wall-player item, in catalogue order, all hidden in the level until the set-up.
class GoalKeeperVariator : public zen::Component {
 public:
  std::vector<zen::ObjectRef> m_GoalKeepers;

  void Start() override;
  // Switches on the model of the equipped wall-player item; the others are left as they are.
  void UpdateGoalKeeper();
  std::string_view TypeName() const override { return "GoalKeeperVariator"; }
};

}  // namespace zentoro
