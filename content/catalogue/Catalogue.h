#pragma once
#include <string>
#include <vector>

namespace zen {
class Scene;
class SceneObject;
class Transform;
}  // namespace zen

namespace zentoro {

// The shop's items: prices and names of the balls, stadiums and guard kinds, in catalogue
// order (the index is the item's identity). Item 0 of each category is free; prices rise
// along the catalogue.
class Catalogue {
 public:
  static constexpr int kBallCount = 40;
  static constexpr int kStadiumCount = 4;
  // Guard kinds, in the order of the match controller's wall-player sets.
  static constexpr int kGuardCount = 8;

  // Balls that differ in body, not only in look.
  enum class BallShape { Round, Egg, Third, Half };
  static constexpr int kEggBall = 33;
  static constexpr int kThirdBall = 38;
  static constexpr int kHalfBall = 39;

  static const std::vector<int>& BallPrices();
  static const std::vector<int>& StadiumPrices();
  static const std::vector<int>& GuardPrices();

  static const std::vector<std::string>& BallNames();
  static const std::vector<std::string>& StadiumNames();
  static const std::vector<std::string>& GuardNames();

  static BallShape ShapeOfBall(int index);
  // Size of a ball relative to a regular one: 1/3 for the third ball, 1/2 for the half ball.
  static float BallScale(int index);

  // Adds the scene's "ProductPrices" object carrying the three price lists.
  static zen::SceneObject& AddProductPrices(zen::Scene& scene, zen::Transform* parent = nullptr);
};

}  // namespace zentoro
