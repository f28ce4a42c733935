#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zen {
class Text;
class Image;
}  // namespace zen

namespace zentoro {

// The revive offer's clock: counts down from `seconds` while the offer shows (in unscaled
// time, standing still while the offer's video plays) and, at zero, lets the offer go
// (ReviveController::Decline). Shown again, it starts from the top.
class ReviveCountdown : public zen::Component {
 public:
  float seconds = 5.0f;
  zen::Ref<zen::Text> number;  // the whole seconds left
  zen::Ref<zen::Image> ring;   // drains with the time (its alpha)

  void OnEnable() override;
  void Update() override;
  float Left() const { return left_; }
  std::string_view TypeName() const override { return "ReviveCountdown"; }

 private:
  void Show();
  float left_ = 0.0f;
};

}  // namespace zentoro
