#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace zentoro {

// Scene component that hands the price catalogue to the inventory and loads the
// player record the first time a scene holds one; it then removes its own
// object. The lists are given at construction because a component added to a
// running scene wakes at once.
class ProductPrices : public zen::Component {
 public:
  ProductPrices() = default;
  ProductPrices(std::vector<int> ballsPrice, std::vector<int> stadiumsPrice,
                std::vector<int> obstaclesPrices);

  std::vector<int> m_BallsPrice;
  std::vector<int> m_StadiumsPrice;
  std::vector<int> m_ObstaclesPrices;

  void Awake() override;
  std::string_view TypeName() const override { return "ProductPrices"; }
};

}  // namespace zentoro
