/*
 * Feeds parsed scripts through the runner and looks at the input each frame receives. One
 * BeforeFrame call puts one frame's commands into zen::Input, where the tests read them back. That
 * input state is static and shared, so it is reset around each use to keep events from leaking
 * between cases.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/input/Input.h"

namespace {

using Kind = zen::PointerEvent::Kind;

// A host with nothing to aim at: enough for pointer and key commands.
class NoHost : public zentoro::ScriptHost {
 public:
  // Both lookups fail with an error text, while the actions below report success and do nothing.
  std::optional<glm::vec2> BallScreenPosition(std::string& error) override {
    error = "no ball";
    return std::nullopt;
  }
  std::optional<glm::vec2> ScreenPositionOf(const std::string&, std::string& error) override {
    error = "nothing";
    return std::nullopt;
  }
  bool WriteDump(const std::string&, std::string&) override { return true; }
  bool Screenshot(const std::string&, std::string&) override { return true; }
  bool Ad(bool, std::string&) override { return true; }
  bool Challenge(int, std::string&) override { return true; }
  bool Reward(const std::string&, const std::string&, std::string&) override { return true; }
};

// The pointer events that each frame of the script feeds, frame by frame.
std::vector<std::vector<Kind>> FramesOf(const std::string& source) {
  std::string error;
  auto script = zentoro::Script::Parse(source, error);
  // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is recorded here
  // and the next line leaves before the empty script is dereferenced.
  EXPECT_TRUE(script) << error;
  if (!script) return {};
  NoHost host;
  zentoro::ScriptRunner runner(std::move(*script), host);
  std::vector<std::vector<Kind>> frames;
  zen::Input::Reset();
  // A running frame without events still adds an empty list; the call that ends the script adds
  // none.
  while (runner.BeforeFrame() == zentoro::ScriptRunner::Status::Running) {
    std::vector<Kind> kinds;
    for (const zen::PointerEvent& e : zen::Input::PointerEvents()) kinds.push_back(e.kind);
    frames.push_back(kinds);
    // Ends the frame after its events are copied, so the next pass sees only its own.
    zen::Input::EndFrame();
  }
  zen::Input::Reset();
  return frames;
}

TEST(ScriptFrames, CommandsJoinedBySemicolonsFallInOneFrameInTheirOrder) {
  using F = std::vector<std::vector<Kind>>;
  EXPECT_EQ(FramesOf("press 1 2\nmove 1 40\nrelease 1 90\n"),
            (F{{Kind::Down}, {Kind::Move}, {Kind::Up}}));
  EXPECT_EQ(FramesOf("press 1 2; move 1 40\nrelease 1 90\n"),
            (F{{Kind::Down, Kind::Move}, {Kind::Up}}));
  // Spaces around a semicolon are optional, the # comment is ignored, and "frames 1" gives the
  // empty last frame.
  EXPECT_EQ(FramesOf("press 1 2;move 1 40 ; move 2 80;release 2 120  # a flick\nframes 1\n"),
            (F{{Kind::Down, Kind::Move, Kind::Move, Kind::Up}, {}}));
  // Escape in the same frame as a release.
  zen::Input::Reset();
  std::string error;
  auto script = zentoro::Script::Parse("release 5 5; key escape", error);
  ASSERT_TRUE(script) << error;
  NoHost host;
  zentoro::ScriptRunner runner(std::move(*script), host);
  ASSERT_EQ(runner.BeforeFrame(), zentoro::ScriptRunner::Status::Running);
  EXPECT_TRUE(zen::Input::GetMouseButtonUp());
  EXPECT_TRUE(zen::Input::GetKeyDown(zen::Key::Escape));
  zen::Input::Reset();
}

TEST(ScriptFrames, TheJoinedPositionsAreEachEventsOwn) {
  std::string error;
  auto script = zentoro::Script::Parse("press 10 20; move 30 40; release 50 60", error);
  ASSERT_TRUE(script) << error;
  NoHost host;
  zentoro::ScriptRunner runner(std::move(*script), host);
  zen::Input::Reset();
  ASSERT_EQ(runner.BeforeFrame(), zentoro::ScriptRunner::Status::Running);
  const auto events = zen::Input::PointerEvents();
  // Stops here on a wrong count, since the indexing below would run past the end.
  ASSERT_EQ(events.size(), 3u);
  // Had the events shared one pointer position, all three would read the last one, 50 60.
  EXPECT_EQ(events[0].position, glm::vec2(10, 20));
  EXPECT_EQ(events[1].position, glm::vec2(30, 40));
  EXPECT_EQ(events[2].position, glm::vec2(50, 60));
  zen::Input::Reset();
}

}  // namespace
