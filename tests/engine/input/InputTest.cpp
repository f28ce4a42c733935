#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"

namespace zen {
namespace {

using Kind = PointerEvent::Kind;

class InputEvents : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }

  static std::vector<Kind> Kinds() {
    std::vector<Kind> kinds;
    for (const PointerEvent& e : Input::PointerEvents()) kinds.push_back(e.kind);
    return kinds;
  }
};

// A flick that presses, moves and releases within one frame keeps every step where it
// happened; the pointer itself only knows where it ended.
TEST_F(InputEvents, AFrameKeepsEachPointerEventInOrderAtItsOwnPosition) {
  Input::PointerDown({100, 50});
  Input::PointerMove({102, 90});
  Input::PointerMove({98, 140});
  Input::PointerUp({96, 200});

  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Down, Kind::Move, Kind::Move, Kind::Up}));
  const auto events = Input::PointerEvents();
  EXPECT_EQ(events[0].position, glm::vec2(100, 50));
  EXPECT_EQ(events[2].position, glm::vec2(98, 140));
  EXPECT_EQ(events[3].position, glm::vec2(96, 200));
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_FALSE(Input::GetMouseButton());
  EXPECT_EQ(Input::MousePosition(), glm::vec3(96, 200, 0));

  Input::EndFrame();
  EXPECT_TRUE(Input::PointerEvents().empty());
  EXPECT_FALSE(Input::GetMouseButtonDown());
  EXPECT_EQ(Input::MousePosition(), glm::vec3(96, 200, 0));  // the pointer stays where it is
}

TEST_F(InputEvents, TheUiMarksOnlyThePressItTook) {
  Input::PointerDown({10, 10});
  Input::PointerUp({10, 10});
  Input::PointerDown({300, 20});
  Input::MarkTakenByUi(0);
  Input::MarkTakenByUi(7);  // past the end: nothing
  const auto events = Input::PointerEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(events[0].takenByUi);
  EXPECT_FALSE(events[1].takenByUi);
  EXPECT_FALSE(events[2].takenByUi);
}

// A window pumped for a long time without a frame must not grow without end: at the limit,
// runs of moves fold into their latest position, while every press and release stays.
TEST_F(InputEvents, PastTheLimitMovesFoldButPressesAndReleasesStay) {
  Input::PointerDown({0, 0});
  for (int i = 1; i < 1000; ++i) Input::PointerMove({0, static_cast<float>(i)});
  Input::PointerUp({0, 1000});
  Input::PointerDown({5, 5});
  for (int i = 0; i < 10; ++i) Input::PointerMove({5, 5.0f + static_cast<float>(i)});
  const auto events = Input::PointerEvents();
  EXPECT_LE(events.size(), Input::kMaxEventsPerFrame + 3);
  int downs = 0, ups = 0;
  for (const PointerEvent& e : events) {
    downs += e.kind == Kind::Down;
    ups += e.kind == Kind::Up;
  }
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 1);
  // The move before the release is the last one made.
  ASSERT_GE(events.size(), 3u);
  const PointerEvent* beforeUp = nullptr;
  for (size_t i = 1; i < events.size(); ++i)
    if (events[i].kind == Kind::Up) beforeUp = &events[i - 1];
  ASSERT_NE(beforeUp, nullptr);
  EXPECT_EQ(beforeUp->position, glm::vec2(0, 999));
  EXPECT_EQ(events.back().position, glm::vec2(5, 14));
}

}  // namespace
}  // namespace zen
