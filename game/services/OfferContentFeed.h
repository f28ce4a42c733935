#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zentoro {

class HouseAdController;

// Writes the house ad's offer content from the settings into its view before the first
// frame, as a remote setting would.
class OfferContentFeed : public zen::Component {
 public:
  zen::Ref<HouseAdController> target;

  void Start() override;
  std::string_view TypeName() const override { return "OfferContentFeed"; }
};

}  // namespace zentoro
