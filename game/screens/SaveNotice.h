#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zentoro {

// A small line on screen when the record could not be saved (a full disk, a read-only
// folder, a store that could not be read at start): the player learns that what just
// happened is not kept, and the previous record stays on disk. It shows for a few seconds of
// real time (also while the match is paused) after each failed save of its scene.
class SaveNotice : public zen::Component {
 public:
  static constexpr float kShowSeconds = 4.0f;
  static constexpr const char* kText = "PROGRESS NOT SAVED";

  zen::ObjectRef m_SaveNotice;  // the text; hidden until a save fails

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  std::string_view TypeName() const override { return "SaveNotice"; }

 private:
  void Saved(bool saved);
  float shownFor_ = -1.0f;
  int listener_ = 0;
};

}  // namespace zentoro
