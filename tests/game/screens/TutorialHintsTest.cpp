#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/levels/LevelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/render/GlTextCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/field/BallController.h"
#include "game/match/GameLogic.h"
#include "game/screens/SwipeHint.h"
#include "game/screens/TutorialHints.h"
#include "tests/game/MatchWorld.h"

namespace zentoro {
namespace {

using zentest::MatchWorld;
using Outcome = MatchWorld::Outcome;

TutorialHints& Hints() {
  return *TutorialHints::instance;
}

std::string ShownName() {
  const SwipeHint* hint = Hints().Showing();
  return hint ? hint->Object().Name() : "";
}

std::string ShownText() {
  const SwipeHint* hint = Hints().Showing();
  if (!hint) return "";
  const auto texts = hint->Object().GetComponentsInChildren<zen::Text>();
  return texts.empty() ? "" : texts.front()->GetText();
}

bool SaysTargetMissed() {
  return Hints().m_TargetMissed && Hints().m_TargetMissed->ActiveInHierarchy();
}

// The swipe a tutorial level's hint shows, made as a finger would make it from the ball.
Outcome PlayTheHint(MatchWorld& world, const LevelLayout::Hint& hint) {
  return world.Shoot({hint.seconds, hint.length, hint.bow, hint.endX});
}

std::vector<LevelLayout::Hint> TutorialHintsOnFile() {
  std::vector<LevelLayout::Hint> hints;
  for (const auto& entry : LevelList::Load(LevelList::ContentPath("tutorial.json")).entries)
    if (entry && entry->hint) hints.push_back(*entry->hint);
  return hints;
}

TEST(TutorialHints, EachLevelShowsItsHintWhileItsBallWaitsAndTheFingerTracesTheSwipe) {
  const auto onFile = TutorialHintsOnFile();
  ASSERT_EQ(onFile.size(), 3u);
  MatchWorld world({.mode = GameType::Tutorial});
  ASSERT_TRUE(world.WaitForBall());
  EXPECT_EQ(ShownName(), "Finger_Tutorial_0");
  EXPECT_EQ(ShownText(), "SWIPE STRAIGHT UP TO SHOOT");

  // The finger runs from the ball up the path of the swipe, its trail behind it.
  const SwipeHint& hint = *Hints().Showing();
  const glm::vec2 ball = world.BallScreen();  // one reference unit is a pixel on this screen
  EXPECT_LT(glm::distance(hint.StartPoint(), ball - glm::vec2(320, 480)), 2.0f);
  float highest = -1e9f, lowest = 1e9f;
  for (int i = 0; i < 90; ++i) {
    world.Frames(1);
    if (!hint.m_Finger->ActiveSelf()) continue;
    const glm::vec2 at(hint.m_Finger->transform.LocalPosition());
    EXPECT_NEAR(at.x, hint.StartPoint().x, 1.0f);  // straight up
    highest = std::max(highest, at.y);
    lowest = std::min(lowest, at.y);
  }
  EXPECT_NEAR(lowest, hint.StartPoint().y, 20.0f);
  EXPECT_NEAR(highest, hint.StartPoint().y + onFile[0].length, 20.0f);

  // Still there as the finger goes down; the kick takes it away at once, with the missed
  // line, while the ball is still on its way.
  const zen::Ref<BallController> shot = world.Ball()->Object().GetRef<BallController>();
  world.driver.Press(world.BallScreen());
  world.Frames(1);
  world.driver.Release(world.BallScreen());
  world.Frames(1);
  ASSERT_FALSE(shot->Kicked()) << "a tap is no kick";
  EXPECT_EQ(ShownName(), "Finger_Tutorial_0") << "a tap does not hide it";
  const LevelLayout::Hint& first = onFile[0];
  const float rise = std::sqrt(first.length * first.length - first.endX * first.endX);
  world.SwipeOnBall({first.endX, rise}, first.seconds, first.bow);
  ASSERT_TRUE(shot->Kicked());
  EXPECT_EQ(ShownName(), "") << "hidden on the kick";
  for (int i = 0; i < 240 && shot && !shot->bGoal; ++i) {
    world.Frames(1);
    ASSERT_EQ(ShownName(), "") << "frame " << i << " of the flight";
  }
  ASSERT_TRUE(shot && shot->bGoal);

  // The next level brings its own.
  ASSERT_TRUE(world.WaitForBall());
  EXPECT_EQ(ShownName(), "Finger_Tutorial_1");
  EXPECT_EQ(ShownText(), "SWIPE TO THE SIDE TO AIM");
  ASSERT_EQ(PlayTheHint(world, onFile[1]), Outcome::Goal);
  ASSERT_TRUE(world.WaitForBall());
  EXPECT_EQ(ShownName(), "Finger_Tutorial_2");
  EXPECT_EQ(ShownText(), "CURL ROUND THE WALL INTO THE TARGET");
  EXPECT_FALSE(SaysTargetMissed());
}

// What the hints show is what scores: three goals, the last through the target, and the
// tutorial ends in the main menu.
TEST(TutorialHints, TheSwipesTheHintsShowPlayTheTutorialThroughToTheMenu) {
  const auto onFile = TutorialHintsOnFile();
  ASSERT_EQ(onFile.size(), 3u);
  MatchWorld world({.mode = GameType::Tutorial});
  for (int level = 0; level < 3; ++level) {
    ASSERT_TRUE(world.WaitForBall()) << "level " << level;
    ASSERT_EQ(static_cast<int>(world.Logic().levelNum), level);
    ASSERT_EQ(PlayTheHint(world, onFile[level]), Outcome::Goal) << "level " << level;
  }
  EXPECT_TRUE(world.Logic().bTutorialBonus);
  world.Seconds(world.Logic().cameraMoveSpeed + 1.0f);  // the rest of the shot and the fade
  EXPECT_EQ(zen::Scene::Active().Name(), "MainMenu");
}

TEST(TutorialHints, AGoalPastTheTargetSaysSoAndShowsTheLastHintAgainUntilTheKick) {
  const auto onFile = TutorialHintsOnFile();
  MatchWorld world({.mode = GameType::Tutorial});
  GameLogic& logic = world.Logic();
  ASSERT_TRUE(world.ToLastTutorialLevel());
  EXPECT_FALSE(SaysTargetMissed());
  // Straight at the open corner, past the target, to go on with the same level.
  bool replayed = false;
  for (const MatchWorld::Swipe& s : MatchWorld::ComfortableSwipes()) {
    const Outcome outcome = world.Shoot(s);
    ASSERT_NE(zen::Scene::Active().Name(), "MainMenu") << "a shot that missed ends the tutorial";
    if (outcome != Outcome::Goal || logic.bTutorialBonus) continue;
    ASSERT_TRUE(world.WaitForBall());
    replayed = true;
    break;
  }
  ASSERT_TRUE(replayed);
  EXPECT_EQ(ShownName(), "Finger_Tutorial_2");
  EXPECT_TRUE(SaysTargetMissed());
  ASSERT_EQ(PlayTheHint(world, onFile[2]), Outcome::Goal);
  EXPECT_FALSE(SaysTargetMissed());
  EXPECT_EQ(ShownName(), "");
}

// Every line the tutorial shows, in the game's face at the size it is drawn with its rim,
// fits inside its strip, and the strip inside the screen: on the reference screen, a narrow
// phone and a tablet.
TEST(TutorialHints, EveryLineFitsItsStripOnTallAndWideScreens) {
  ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
  struct Screen {
    int width, height;
  };
  for (const Screen screen : {Screen{640, 960}, Screen{540, 1170}, Screen{768, 1024}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    MatchWorld world({.mode = GameType::Tutorial, .width = screen.width, .height = screen.height});
    for (const zen::Ref<SwipeHint>& hint : Hints().m_Hints) hint->Object().SetActive(true);
    Hints().m_TargetMissed->SetActive(true);
    std::vector<zen::UiLayout::Element> elements;
    zen::UiLayout::Collect(zen::Scene::Active(), elements);
    int lines = 0;
    for (const zen::UiLayout::Element& e : elements) {
      const std::string& name = e.object->Name();
      if (!e.text || (name != "txt_Hint" && name != "txt_TargetMissed")) continue;
      ++lines;
      const zen::Text& t = *e.text;
      const int px = static_cast<int>(std::lround(t.fontSize * e.pixelsPerUnit));
      const int rim =
          t.outline ? std::max(1, static_cast<int>(std::lround(t.outlineWidth * e.pixelsPerUnit)))
                    : 0;
      TTF_Font* font = TTF_OpenFont(zen::GlTextCache::kFontPath, px);
      ASSERT_NE(font, nullptr) << TTF_GetError();
      int w = 0, h = 0;
      ASSERT_EQ(TTF_SizeUTF8(font, t.text.c_str(), &w, &h), 0);
      TTF_CloseFont(font);
      w += 2 * rim;
      h += 2 * rim;
      const zen::UiLayout::Box strip =
          zen::UiLayout::ScreenBox(e.object->transform.Parent()->Object());
      EXPECT_LE(static_cast<float>(w), strip.Size().x - 8.0f) << t.text;
      EXPECT_LE(static_cast<float>(h), strip.Size().y) << t.text;
      EXPECT_GE(strip.min.x, 0.0f) << t.text;
      EXPECT_LE(strip.max.x, static_cast<float>(screen.width)) << t.text;
    }
    EXPECT_EQ(lines, 4) << "three hints and the missed target";
  }
}

}  // namespace
}  // namespace zentoro
