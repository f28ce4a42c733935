#include "content/ui/GameplayCanvas.h"

#include <memory>
#include <string>

#include "content/ui/MatchOverlay.h"
#include "content/ui/ShopCanvas.h"
#include "content/ui/UiBuilder.h"
#include "content/ui/UiPalette.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextureFactory.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/economy/ShopController.h"
#include "game/effects/ButtonClick.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"
#include "game/match/GameLogic.h"
#include "game/screens/GameOverController.h"
#include "game/screens/GameplayMenuController.h"
#include "game/screens/PauseMenuController.h"
#include "game/screens/ReviveController.h"
#include "game/screens/ReviveCountdown.h"

namespace zentoro {

namespace {

using Texture = std::shared_ptr<zen::Texture>;

const glm::vec2 kTop{0.5f, 1.0f};
const glm::vec2 kTopRight{1.0f, 1.0f};

// Textures shared by the widgets of one canvas.
struct GameplayLooks {
  Texture rounded = zen::TextureFactory::RoundedRect(128, 64, 24);
  Texture disc = zen::TextureFactory::SoftDisc(64, 0.92f);
  // The pause card's own shape (440 × 600), so its corners stay round, not stretched.
  Texture card = zen::TextureFactory::RoundedRect(110, 150, 10);
};

zen::Button& MenuButton(zen::Scene& scene, const GameplayLooks& looks, const std::string& name,
                        zen::Transform* parent, glm::vec2 position, glm::vec4 color) {
  zen::SceneObject& o = UiBuilder::Box(scene, name, parent, position, {320, 96});
  o.AddComponent<zen::Image>(color, looks.rounded);
  return o.AddComponent<zen::Button>();
}

// The click before leaving for the menu; the wait is the length of the click's first clip.
float PlayClick() {
  const float click = ButtonClick::Play();
  return click > 0.0f ? click : GameplayCanvas::kLeaveDelay;
}

void BuildDisplay(zen::Scene& scene, const GameplayLooks& looks, zen::Transform& canvas,
                  GameplayMenuController*& displayOut) {
  zen::SceneObject& menu = UiBuilder::Overlay(scene, "gameplayMenu", &canvas);
  auto& display = menu.AddComponent<GameplayMenuController>();
  display.gameplayMenu = menu.Handle();
  displayOut = &display;

  // Child 0, top group on the left: the score and the multiplier badge.
  zen::SceneObject& scoreGroup =
      UiBuilder::Box(scene, "score", &menu.transform, {-165, -70}, {270, 100}, kTop);
  UiBuilder::Picture(scoreGroup, kLightShade, looks.rounded);
  display.score = scoreGroup.Handle();
  zen::Text& scoreText =
      UiBuilder::Label(scene, "txt_Score", &scoreGroup.transform, {-40, 0}, {170, 80}, "0", 56.0f);
  display.txt_Score = scoreText.Object().GetRef<zen::Text>();
  zen::SceneObject& badge = UiBuilder::Box(scene, "MP", &scoreGroup.transform, {85, 0}, {84, 60});
  UiBuilder::Picture(badge, glm::vec4(0.85f, 0.2f, 0.15f, 1.0f), looks.rounded);
  zen::Text& mpText =
      UiBuilder::Label(scene, "txt_MP", &badge.transform, {0, 0}, {84, 60}, "1X", 36.0f, kGold);
  display.txt_MP = mpText.Object().GetRef<zen::Text>();

  // Child 1, top group on the right: the panel behind the counters, the ball counter and the
  // clock (one of the two shows, by mode).
  zen::SceneObject& counters =
      UiBuilder::Box(scene, "Counters", &menu.transform, {165, -70}, {270, 100}, kTop);
  zen::SceneObject& stat = UiBuilder::Overlay(scene, "m_StatPanel", &counters.transform);
  UiBuilder::Picture(stat, kLightShade, looks.rounded);
  display.m_StatPanel = stat.Handle();

  zen::SceneObject& balls =
      UiBuilder::Box(scene, "ballCounter", &counters.transform, {0, 0}, {250, 60});
  for (int i = 1; i <= 5; ++i) {
    zen::SceneObject& slot = UiBuilder::Box(scene, "Ball_" + std::to_string(i), &balls.transform,
                                            {-100.0f + 50.0f * (i - 1), 0}, {44, 44});
    UiBuilder::Picture(slot, glm::vec4(1.0f, 1.0f, 1.0f, 0.25f), looks.disc);  // the empty slot
    zen::SceneObject& picture = UiBuilder::Box(scene, "Ball", &slot.transform, {0, 0}, {42, 42});
    UiBuilder::Picture(picture, glm::vec4(1.0f), looks.disc);
    UiBuilder::Picture(UiBuilder::Box(scene, "Patch", &picture.transform, {0, 0}, {16, 16}),
                       glm::vec4(0.1f, 0.1f, 0.1f, 1.0f), looks.disc);
  }
  display.ballCounter = balls.Handle();

  zen::SceneObject& clock =
      UiBuilder::Box(scene, "timeCounter", &counters.transform, {0, 0}, {250, 70});
  display.timeCounter = clock.Handle();
  zen::SceneObject& face = UiBuilder::Box(scene, "Clock", &clock.transform, {-75, 0}, {56, 56});
  UiBuilder::Picture(face, glm::vec4(1.0f), looks.disc);
  UiBuilder::Picture(UiBuilder::Box(scene, "Hand", &face.transform, {0, 8}, {6, 22}),
                     glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
  UiBuilder::Picture(UiBuilder::Box(scene, "Hand", &face.transform, {6, 0}, {16, 6}),
                     glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
  zen::Text& time =
      UiBuilder::Label(scene, "txt_Time", &clock.transform, {30, 0}, {150, 70}, "60", 56.0f);
  display.txt_Time = time.Object().GetRef<zen::Text>();

  // Child "Btn_Pause", below the right group so that the groups' notch offset never
  // reaches it.
  zen::SceneObject& pause =
      UiBuilder::Box(scene, "Btn_Pause", &menu.transform, {-62, -250}, {88, 88}, kTopRight);
  pause.AddComponent<zen::Image>(kLightShade, looks.rounded);
  pause.AddComponent<zen::Button>();
  UiBuilder::Picture(UiBuilder::Box(scene, "Bar", &pause.transform, {-12, 0}, {14, 44}),
                     glm::vec4(1.0f));
  UiBuilder::Picture(UiBuilder::Box(scene, "Bar", &pause.transform, {12, 0}, {14, 44}),
                     glm::vec4(1.0f));
}

// A modal shade named after the field that holds it, over the whole screen (presses do not
// reach the game or the display while it shows), with the screens' green card on it.
struct Modal {
  zen::SceneObject& panel;
  zen::SceneObject& card;
};
Modal ModalCard(zen::Scene& scene, const GameplayLooks& looks, const std::string& name,
                zen::Transform& parent, glm::vec2 cardAt) {
  zen::SceneObject& panel = UiBuilder::Overlay(scene, name, &parent);
  panel.AddComponent<zen::Image>(glm::vec4(0.0f, 0.0f, 0.0f, 0.6f));
  zen::SceneObject& card = UiBuilder::Box(scene, "Card", &panel.transform, cardAt, {440, 600});
  UiBuilder::Picture(card, glm::vec4(0.08f, 0.28f, 0.12f, 0.95f), looks.card);
  return {panel, card};
}

PauseMenuController& BuildPauseMenu(zen::Scene& scene, const GameplayLooks& looks,
                                    zen::Transform& canvas) {
  zen::SceneObject& root = UiBuilder::Overlay(scene, "PauseMenu", &canvas);
  auto& pauseMenu = root.AddComponent<PauseMenuController>();

  auto [panel, card] = ModalCard(scene, looks, "m_PauseMenu", root.transform, {0, 0});
  pauseMenu.m_PauseMenu = panel.Handle();
  UiBuilder::Label(scene, "txt_Paused", &card.transform, {0, 215}, {400, 90}, "PAUSED", 64.0f,
                   kGold);

  zen::Button& resume = MenuButton(scene, looks, "Btn_HidePause", &card.transform, {0, 85},
                                   glm::vec4(0.25f, 0.7f, 0.3f, 1.0f));
  UiBuilder::Label(scene, "Label", &resume.Object().transform, {0, 0}, {300, 80}, "RESUME", 44.0f);
  resume.AddListener(pauseMenu, "HidePause");

  zen::Button& sound = MenuButton(scene, looks, "Btn_SoundUpdate", &card.transform, {0, -35},
                                  glm::vec4(0.2f, 0.45f, 0.8f, 1.0f));
  zen::SceneObject& on = UiBuilder::Overlay(scene, "m_SoundOn", &sound.Object().transform);
  UiBuilder::Label(scene, "Label", &on.transform, {0, 0}, {300, 80}, "SOUND ON", 44.0f);
  zen::SceneObject& off = UiBuilder::Overlay(scene, "m_SoundOff", &sound.Object().transform);
  UiBuilder::Picture(off, glm::vec4(0.3f, 0.3f, 0.3f, 1.0f), looks.rounded);
  UiBuilder::Label(scene, "Label", &off.transform, {0, 0}, {300, 80}, "SOUND OFF", 44.0f,
                   glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
  off.SetActive(false);
  pauseMenu.m_SoundOn = on.Handle();
  pauseMenu.m_SoundOff = off.Handle();
  sound.AddListener(pauseMenu, "SoundUpdate");

  zen::Button& leave = MenuButton(scene, looks, "Btn_LoadMenu", &card.transform, {0, -155},
                                  glm::vec4(0.75f, 0.3f, 0.2f, 1.0f));
  UiBuilder::Label(scene, "Label", &leave.Object().transform, {0, 0}, {300, 80}, "MENU", 44.0f);
  leave.AddListener([] {
    float delay = PlayClick();
    if (GameLogic::instance) GameLogic::instance->LoadMenu(delay);
  });

  panel.SetActive(false);
  return pauseMenu;
}

zen::Button& CaptionButton(zen::Scene& scene, const GameplayLooks& looks, const std::string& name,
                           zen::Transform* parent, glm::vec2 at, glm::vec2 size, glm::vec4 color,
                           const std::string& caption) {
  zen::Button& b = MenuButton(scene, looks, name, parent, at, color);
  b.Object().GetComponent<zen::UiRect>()->size = size;
  UiBuilder::Label(scene, "Label", &b.Object().transform, {0, 0}, size - glm::vec2(10, 16), caption,
                   40.0f);
  return b;
}

// The result panel "gameOverMenu": the score card, play again ("Btn_Restart_1"), the menu
// ("Btn_Restart_0"), the shop ("Btn_OpenShop", its badge at child 0 of child 4) and the
// share ("Btn_Share"); its last element, the header with the title and the new-best mark,
// sits at the top (clear of a notch it comes down). The shop panel opens over it.
void BuildResult(zen::Scene& scene, const GameplayLooks& looks, zen::Transform& canvas) {
  // The controller stays on while its panel is hidden, so the match finds it.
  zen::SceneObject& holder = UiBuilder::Overlay(scene, "GameOver", &canvas);
  auto& result = holder.AddComponent<GameOverController>();
  auto [panel, card] = ModalCard(scene, looks, "gameOverMenu", holder.transform, {0, 70});
  result.gameOverMenu = panel.Handle();
  card.GetComponent<zen::UiRect>()->size = {440, 430};
  UiBuilder::Label(scene, "ScoreLabel", &card.transform, {0, 165}, {400, 50}, "SCORE", 32.0f);
  result.txt_Score =
      UiBuilder::Label(scene, "txt_Score", &card.transform, {0, 100}, {400, 90}, "0", 88.0f)
          .Object()
          .GetRef<zen::Text>();
  UiBuilder::Label(scene, "CoinsLabel", &card.transform, {0, 20}, {400, 50}, "COINS WON", 32.0f);
  result.m_TxtCoins =
      UiBuilder::Label(scene, "m_TxtCoins", &card.transform, {0, -38}, {400, 70}, "0", 60.0f, kGold)
          .Object()
          .GetRef<zen::Text>();
  zen::SceneObject& balance =
      UiBuilder::Box(scene, "Balance", &card.transform, {0, -145}, {260, 70});
  UiBuilder::Picture(balance, kLightShade, looks.rounded);
  UiBuilder::Picture(UiBuilder::Box(scene, "Coin", &balance.transform, {-85, 0}, {46, 46}), kGold,
                     looks.disc);
  result.m_TxtAllCoins =
      UiBuilder::Label(scene, "m_TxtAllCoins", &balance.transform, {25, 0}, {170, 60}, "0", 44.0f)
          .Object()
          .GetRef<zen::Text>();

  auto screen = holder.GetRef<GameOverController>();
  zen::SceneObject& buttons =
      UiBuilder::Box(scene, "Buttons", &panel.transform, {0, -255}, {440, 220});
  zen::Button& again = CaptionButton(scene, looks, "Btn_Restart_1", &buttons.transform, {-110, 55},
                                     {210, 96}, glm::vec4(0.2f, 0.65f, 0.3f, 1.0f), "AGAIN");
  UiBuilder::Shine(again.Object());
  again.AddListener([screen] {
    if (screen) screen->Restart(1);
  });
  CaptionButton(scene, looks, "Btn_Restart_0", &buttons.transform, {110, 55}, {210, 96},
                glm::vec4(0.75f, 0.3f, 0.2f, 1.0f), "MENU")
      .AddListener([screen] {
        if (screen) screen->Restart(0);
      });
  CaptionButton(scene, looks, "Btn_Share", &buttons.transform, {110, -55}, {210, 90},
                glm::vec4(0.23f, 0.35f, 0.7f, 1.0f), "SHARE")
      .AddListener(result, "Share");
  // The shop button: bag, handle, label, coin, and at child 4 the badge with its count.
  zen::Button& shop = MenuButton(scene, looks, "Btn_OpenShop", &buttons.transform, {-110, -55},
                                 glm::vec4(0.55f, 0.2f, 0.7f, 1.0f));
  shop.Object().GetComponent<zen::UiRect>()->size = {210, 90};
  zen::Transform& face = shop.Object().transform;
  UiBuilder::Picture(UiBuilder::Box(scene, "Bag", &face, {-70, -4}, {34, 30}),
                     glm::vec4(1.0f, 0.95f, 0.85f, 1.0f), looks.rounded);
  UiBuilder::Picture(UiBuilder::Box(scene, "Handle", &face, {-70, 14}, {18, 12}),
                     glm::vec4(1.0f, 0.95f, 0.85f, 0.9f), looks.rounded);
  UiBuilder::Label(scene, "Label", &face, {20, 0}, {150, 80}, "SHOP", 40.0f);
  UiBuilder::Picture(UiBuilder::Box(scene, "Coin", &face, {-70, -4}, {14, 14}), kGold, looks.disc);
  zen::SceneObject& badge = UiBuilder::Box(scene, "Badge", &face, {100, 40}, {54, 54});
  UiBuilder::Picture(badge, glm::vec4(0.9f, 0.15f, 0.15f, 1.0f), looks.disc);
  UiBuilder::Label(scene, "Count", &badge.transform, {0, 0}, {54, 50}, "0", 30.0f);
  shop.AddListener(result, "OpenShop");
  result.m_ShopButton = shop.Object().Handle();
  shop.Object().SetActive(false);

  // Last: the header at the top of the screen.
  zen::SceneObject& header =
      UiBuilder::Box(scene, "Header", &panel.transform, {0, -120}, {600, 180}, {0.5f, 1.0f});
  result.m_TitleTxt = UiBuilder::Label(scene, "m_TitleTxt", &header.transform, {0, 30}, {600, 100},
                                       "FULL TIME", 72.0f, kGold)
                          .Object()
                          .GetRef<zen::Text>();
  zen::SceneObject& best =
      UiBuilder::Box(scene, "m_NewBest", &header.transform, {0, -42}, {240, 50});
  UiBuilder::Picture(best, glm::vec4(0.95f, 0.3f, 0.15f, 1.0f), looks.rounded);
  UiBuilder::Label(scene, "Label", &best.transform, {0, 0}, {230, 46}, "NEW BEST!", 30.0f);
  result.m_NewBest = best.Handle();
  best.SetActive(false);
  panel.SetActive(false);

  // The shop over the result, with its controller on the screen's object.
  ShopCanvas::Parts parts =
      ShopCanvas::Build(scene, holder.transform, holder, result, "CloseShop", /*inMatch=*/true);
  result.m_ShopMenu = parts.panel;
  result.m_ShopCoinCounter = parts.coinCounter;
  result.m_ShopController = holder.GetRef<ShopController>();
}

// The revive offer "m_RevivePanel": continue with a video ("Btn_ShowVideo", the panel's
// m_BtnRevive) before the clock runs out, or let it go ("Btn_Decline").
void BuildRevive(zen::Scene& scene, const GameplayLooks& looks, zen::Transform& canvas) {
  zen::SceneObject& holder = UiBuilder::Overlay(scene, "Revive", &canvas);
  auto& revive = holder.AddComponent<ReviveController>();
  revive.m_HasEnteredRevive = true;  // one offer at the first game over of a match
  auto [panel, card] = ModalCard(scene, looks, "m_RevivePanel", holder.transform, {0, 40});
  revive.m_RevivePanel = panel.Handle();
  card.GetComponent<zen::UiRect>()->size = {460, 560};
  UiBuilder::Label(scene, "Title", &card.transform, {0, 220}, {420, 80}, "CONTINUE?", 60.0f, kGold);
  UiBuilder::Label(scene, "Offer", &card.transform, {0, 150}, {420, 50}, "WATCH A VIDEO", 30.0f);
  UiBuilder::Label(scene, "Reward", &card.transform, {0, 110}, {420, 50},
                   "+2 BALLS  \u00B7  +10 SECONDS", 26.0f, glm::vec4(0.8f, 0.95f, 0.8f, 1.0f));
  zen::SceneObject& clock = UiBuilder::Box(scene, "Clock", &card.transform, {0, 0}, {150, 150});
  zen::Image& ring = UiBuilder::Picture(clock, kGold, looks.disc);
  zen::SceneObject& inner = UiBuilder::Box(scene, "Face", &clock.transform, {0, 0}, {118, 118});
  UiBuilder::Picture(inner, glm::vec4(0.08f, 0.28f, 0.12f, 1.0f), looks.disc);
  zen::Text& number =
      UiBuilder::Label(scene, "Seconds", &clock.transform, {0, 0}, {118, 100}, "5", 72.0f);
  auto& countdown = clock.AddComponent<ReviveCountdown>();
  countdown.number = number.Object().GetRef<zen::Text>();
  countdown.ring = ring.Object().GetRef<zen::Image>();

  zen::Button& watch =
      CaptionButton(scene, looks, "Btn_ShowVideo", &card.transform, {0, -135}, {340, 100},
                    glm::vec4(0.2f, 0.68f, 0.28f, 1.0f), "\u25B6  CONTINUE");
  watch.AddListener(revive, "ShowVideo");
  revive.m_BtnRevive = watch.Object().Handle();
  zen::Button& skip = CaptionButton(scene, looks, "Btn_Decline", &card.transform, {0, -235},
                                    {260, 70}, glm::vec4(0.35f, 0.35f, 0.4f, 1.0f), "NO THANKS");
  skip.Object().transform.Find("Label")->Object().GetComponent<zen::Text>()->fontSize = 30.0f;
  skip.AddListener(revive, "Decline");
  panel.SetActive(false);
}

}  // namespace

GameplayCanvas::Parts GameplayCanvas::Build(
    zen::Scene& scene, const std::vector<std::optional<LevelLayout::Hint>>& tutorialHints) {
  const GameplayLooks looks;
  // The hints, the goal text and the fade lie on a canvas of their own below this one:
  // whatever panel opens during a fade (pause, result, any popup) draws above the black and
  // takes its own presses, and the in-game display stays readable through a fade.
  const MatchOverlay::Parts overlay = MatchOverlay::Build(scene, tutorialHints);

  zen::SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<zen::Canvas>();
  canvas.AddComponent<zen::UiRect>().stretch = true;

  GameplayMenuController* display = nullptr;
  BuildDisplay(scene, looks, canvas.transform, display);
  PauseMenuController& pauseMenu = BuildPauseMenu(scene, looks, canvas.transform);
  BuildResult(scene, looks, canvas.transform);
  BuildRevive(scene, looks, canvas.transform);

  // The pause button stops the match at once and opens the menu once the click has sounded.
  zen::Button& pause =
      *display->gameplayMenu->transform.Find("Btn_Pause")->Object().GetComponent<zen::Button>();
  pause.AddListener(*display, "Pause");
  pause.AddListener(pauseMenu, "ShowPause");

  zen::SceneObject& loading = UiBuilder::Overlay(scene, "Loading", &canvas.transform);
  loading.AddComponent<zen::Image>(glm::vec4(0.05f, 0.1f, 0.05f, 1.0f));
  UiBuilder::Label(scene, "txt_Loading", &loading.transform, {0, 0}, {400, 80}, "LOADING", 48.0f);
  loading.SetActive(false);
  UiBuilder::SaveNoticeLine(scene, &canvas.transform);

  return {canvas.Handle(), overlay.blackScreen, overlay.feedback};
}

}  // namespace zentoro
