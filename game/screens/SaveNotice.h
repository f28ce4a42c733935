#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zentoro {

// A thin line across the top of the screen while the record cannot be saved (a full disk, a
// read-only folder, a store that could not be read at start): from the failed save until a
// later one reaches the disk, in every scene, so no screen seems to keep what is not kept.
// The previous record stays on disk meanwhile.
class SaveNotice : public zen::Component {
 public:
  static constexpr const char* kText = "PROGRESS NOT SAVED";

  zen::ObjectRef m_SaveNotice;  // the line; shown while the last save failed

  void Update() override;
  std::string_view TypeName() const override { return "SaveNotice"; }
};

}  // namespace zentoro
