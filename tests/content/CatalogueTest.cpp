/*
 * Holds the catalogue's tables for balls, stadiums and guards to their rules: one price and one
 * name per item, a free first item, strictly rising prices and names that are distinct and not
 * empty. A second test pins the body shape by ball number and the scale that goes with it.
 */
#include "content/catalogue/Catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace zentoro {
namespace {

TEST(Catalogue, EachCategoryStartsFreeAndRisesWithOneNamePerItem) {
  struct Category {
    const char* what;
    const std::vector<int>& prices;
    const std::vector<std::string>& names;
    size_t count;
  };
  const Category categories[] = {
      {"balls", Catalogue::BallPrices(), Catalogue::BallNames(), Catalogue::kBallCount},
      {"stadiums", Catalogue::StadiumPrices(), Catalogue::StadiumNames(), Catalogue::kStadiumCount},
      {"guards", Catalogue::GuardPrices(), Catalogue::GuardNames(), Catalogue::kGuardCount},
  };
  for (const Category& c : categories) {
    SCOPED_TRACE(c.what);
    // Fatal checks, since the lines below index prices up to count and would read past the end of
    // a shorter table.
    ASSERT_EQ(c.prices.size(), c.count);
    ASSERT_EQ(c.names.size(), c.count);
    EXPECT_EQ(c.prices[0], 0);
    for (size_t i = 1; i < c.count; ++i) EXPECT_GT(c.prices[i], c.prices[i - 1]) << "item " << i;
    // A set drops duplicates, so two equal names would leave it smaller than count.
    EXPECT_EQ(std::set<std::string>(c.names.begin(), c.names.end()).size(), c.count);
    for (const std::string& name : c.names) EXPECT_FALSE(name.empty());
  }
}

TEST(Catalogue, OnlyTheEggTheThirdAndTheHalfBallDifferInBody) {
  for (int i = 0; i < Catalogue::kBallCount; ++i) {
    SCOPED_TRACE(i);
    Catalogue::BallShape expected = i == 33   ? Catalogue::BallShape::Egg
                                    : i == 38 ? Catalogue::BallShape::Third
                                    : i == 39 ? Catalogue::BallShape::Half
                                              : Catalogue::BallShape::Round;
    EXPECT_EQ(Catalogue::ShapeOfBall(i), expected);
  }
  // The egg, unlike the two cut balls, keeps full scale.
  EXPECT_FLOAT_EQ(Catalogue::BallScale(38), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Catalogue::BallScale(39), 0.5f);
  EXPECT_FLOAT_EQ(Catalogue::BallScale(33), 1.0f);
  EXPECT_FLOAT_EQ(Catalogue::BallScale(0), 1.0f);
}

}  // namespace
}  // namespace zentoro
