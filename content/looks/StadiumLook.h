#pragma once
#include <memory>

namespace zen {
class Scene;
class Texture;
}  // namespace zen

namespace zentoro {

// Dresses a built match scene: sky, sun, the striped pitch with its markings, the white
// goal with its net, the stands with their crowd and the boards around the pitch. The
// four stadiums differ in the time of day and their colours. Looks only: no colliders.
class StadiumLook {
 public:
  static constexpr int kStadiums = 4;
  static void Dress(zen::Scene& scene, int stadium);
  // A small picture of the stadium in its colours (sky, roof, crowd, boards, the pitch
  // with its goal), for the shop's cards.
  static std::shared_ptr<zen::Texture> Postcard(int stadium);
};

}  // namespace zentoro
