#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zentoro {

// The pause menu. For now it carries what the match controller needs: its panel and the
// resume operation.
class PauseMenuController : public zen::Component {
 public:
  static inline PauseMenuController* instance = nullptr;

  zen::ObjectRef m_PauseMenu;  // the panel; showing while paused

  void HidePause();

  void Awake() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "PauseMenuController"; }
};

}  // namespace zentoro
