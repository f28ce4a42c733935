/*
 * Holds the shop's stock as fixed tables and answers what body a ball has. An item's index joins
 * the tables: ball 33 is "Egg" among the names, costs 1200 among the prices and has the Egg shape.
 * The tables are function statics, built on first use and kept until the program ends, so callers
 * may hold on to the references. AddProductPrices passes the three price tables to a component in
 * a scene.
 */
#include "content/catalogue/Catalogue.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "game/economy/ProductPrices.h"

namespace zentoro {

const std::vector<int>& Catalogue::BallPrices() {
  // The first goal buys the first ball; the ladder then rises to the rare ones.
  static const std::vector<int> prices = {
      0,   1,    5,    10,   20,   30,   40,   50,   60,   75,    // 0-9
      90,  100,  120,  140,  160,  180,  200,  225,  250,  275,   // 10-19
      300, 350,  400,  450,  500,  550,  600,  650,  700,  800,   // 20-29
      900, 1000, 1100, 1200, 1300, 1400, 1500, 1650, 1800, 2000,  // 30-39
  };
  return prices;
}

const std::vector<int>& Catalogue::StadiumPrices() {
  static const std::vector<int> prices = {0, 500, 1000, 2000};
  return prices;
}

const std::vector<int>& Catalogue::GuardPrices() {
  static const std::vector<int> prices = {0, 150, 300, 450, 600, 800, 1000, 1250};
  return prices;
}

// Runs parallel to BallPrices, so a name added, removed or moved here needs the same change there,
// and in the header's special ball numbers if those items shift.
const std::vector<std::string>& Catalogue::BallNames() {
  static const std::vector<std::string> names = {
      "Classic", "Street",  "Sunny",   "Ocean",   "Cherry",  "Lime",     "Night",   "Tiger",
      "Zebra",   "Candy",   "Lava",    "Glacier", "Forest",  "Desert",   "Royal",   "Neon",
      "Checker", "Stripes", "Stars",   "Comet",   "Pixel",   "Camo",     "Marble",  "Chrome",
      "Copper",  "Bronze",  "Silver",  "Jade",    "Ruby",    "Sapphire", "Emerald", "Amethyst",
      "Golden",  "Egg",     "Thunder", "Galaxy",  "Phoenix", "Diamond",  "Mini",    "Half Pint",
  };
  return names;
}

const std::vector<std::string>& Catalogue::StadiumNames() {
  static const std::vector<std::string> names = {"Town Park", "City Arena", "National Stadium",
                                                 "Grand Bowl"};
  return names;
}

const std::vector<std::string>& Catalogue::GuardNames() {
  // As they are drawn, in the guard list's order.
  static const std::vector<std::string> names = {
      "Classics", "Aliens", "Muscle Men", "Hive", "Disco Kings", "Devils", "Suits", "Beach Girls"};
  return names;
}

// The index is not range-checked: whatever is not one of the three special balls, even -1 or 40,
// counts as Round.
Catalogue::BallShape Catalogue::ShapeOfBall(int index) {
  switch (index) {
    case kEggBall:
      return BallShape::Egg;
    case kThirdBall:
      return BallShape::Third;
    case kHalfBall:
      return BallShape::Half;
    default:
      return BallShape::Round;
  }
}

// Tells size only, so the egg takes the default 1.0; it differs in shape, not in scale.
float Catalogue::BallScale(int index) {
  switch (ShapeOfBall(index)) {
    case BallShape::Third:
      return 1.0f / 3.0f;
    case BallShape::Half:
      return 0.5f;
    default:
      return 1.0f;
  }
}

zen::SceneObject& Catalogue::AddProductPrices(zen::Scene& scene, zen::Transform* parent) {
  zen::SceneObject& object = scene.CreateObject("ProductPrices", parent);
  object.AddComponent<ProductPrices>(BallPrices(), StadiumPrices(), GuardPrices());
  return object;
}

}  // namespace zentoro
