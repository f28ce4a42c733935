#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace zensdk {

class DesktopAdNetwork;

// The desktop ad network's foothold in the scene: the root of its canvas, which survives
// scene changes and advances the network once a frame.
class AdOverlay : public zen::Component {
 public:
  DesktopAdNetwork* network = nullptr;

  void Update() override;
  void OnDestroy() override;
  std::string_view TypeName() const override { return "AdOverlay"; }
};

}  // namespace zensdk
