#pragma once
#include <memory>

#include "engine/render/Texture.h"

namespace zentoro {

// The forty ball patterns, one a catalogue item and each after its name: the classic
// patches, hoops, halves, a tiger's and a zebra's stripes, camouflage, marble, metals,
// faceted gems, a galaxy, flames, a speckled egg… Painted on a sphere's texture (u round the
// equator, v from pole to pole) when first drawn.
class BallPatterns {
 public:
  static constexpr int kItems = 40;

  static std::shared_ptr<zen::Texture> Texture(int item, int size = 128);
  // How much a ball glows of its own (neon, lava, the diamond); 0 for most.
  static float Glow(int item);
};

}  // namespace zentoro
