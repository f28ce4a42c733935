#include "content/match/MatchScene.h"

#include <cmath>
#include <string>

#include "content/levels/LevelLayout.h"
#include "content/levels/LevelTemplate.h"
#include "content/looks/EffectLook.h"
#include "content/looks/FieldMarkLook.h"
#include "content/looks/GoalBurstLook.h"
#include "content/looks/StadiumLook.h"
#include "content/match/BallTemplate.h"
#include "content/match/FieldFigures.h"
#include "content/ui/GameplayCanvas.h"
#include "content/ui/UiBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/ClothLayout.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"
#include "game/effects/ShotFeedback.h"
#include "game/field/BonusMover.h"
#include "game/match/GameLogic.h"

namespace zentoro {

namespace {

constexpr float kHalfWidth = MatchScene::kGoalWidth / 2.0f;

zen::SceneObject& Solid(zen::Scene& scene, const std::string& name, zen::SceneTag tag,
                        zen::Transform* parent, glm::vec3 centre, glm::vec3 size,
                        float restitution = 0.2f, float friction = 0.5f) {
  zen::SceneObject& o = scene.CreateObject(name, parent);
  o.SetTag(tag);
  o.transform.SetPosition(centre);
  auto& box = o.AddComponent<zen::BoxCollider>();
  box.SetSize(size);
  box.restitution = restitution;
  box.friction = friction;
  return o;
}

zen::SceneObject& TriggerBox(zen::Scene& scene, const std::string& name, zen::SceneTag tag,
                             glm::vec3 centre, glm::vec3 size) {
  zen::SceneObject& o = scene.CreateObject(name);
  o.SetTag(tag);
  o.transform.SetPosition(centre);
  auto& box = o.AddComponent<zen::BoxCollider>();
  box.SetSize(size);
  box.isTrigger = true;
  return o;
}

// A trigger box between two corners.
zen::SceneObject& OutTrigger(zen::Scene& scene, const std::string& name, glm::vec3 lo,
                             glm::vec3 hi) {
  return TriggerBox(scene, name, tags::OutTrigger, (lo + hi) / 2.0f, hi - lo);
}

// The outward normal, in the (z, y) plane, of a panel of net hung from `from` to `to` (away
// from the goal mouth: up for the roof, back for the back net).
glm::vec2 Outward(glm::vec2 from, glm::vec2 to) {
  const glm::vec2 along = glm::normalize(to - from);
  glm::vec2 n(-along.y, along.x);
  return n.x + n.y >= 0.0f ? n : -n;
}

// A thin solid strip of net across the goal's width between two (z, y) points, a little
// longer than their distance so that strips meeting at a point leave no gap.
void NetStrip(zen::Scene& scene, const std::string& name, zen::Transform& gate, glm::vec2 a,
              glm::vec2 b, float width) {
  constexpr float kThickness = 0.05f;
  const glm::vec2 along = b - a;
  const glm::vec2 mid = (a + b) * 0.5f;
  zen::SceneObject& strip = Solid(scene, name, tags::GateNet, &gate, {0, mid.y, mid.x},
                                  {width, kThickness, glm::length(along) + 2 * kThickness});
  // Turned about x so that its local z runs from a to b.
  strip.transform.SetLocalEulerAngles({glm::degrees(std::atan2(-along.y, along.x)), 0, 0});
}

zen::Cloth* BuildGoal(zen::Scene& scene) {
  zen::SceneObject& gate = scene.CreateObject("football_gate");
  const float r = MatchScene::kPostRadius;
  const float h = MatchScene::kGoalHeight;
  for (float side : {-1.0f, 1.0f}) {
    zen::SceneObject& post =
        scene.CreateObject(side < 0 ? "Post_Left" : "Post_Right", &gate.transform);
    post.SetTag(tags::GatePost);
    post.transform.SetLocalPosition(glm::vec3(side * (kHalfWidth + r), (h + r) / 2.0f, 0.0f));
    auto& capsule = post.AddComponent<zen::CapsuleCollider>();
    capsule.SetRadius(r);
    capsule.SetHeight(h + r);
    capsule.restitution = 0.6f;
  }
  zen::SceneObject& bar = scene.CreateObject("Crossbar", &gate.transform);
  bar.SetTag(tags::GatePost);
  bar.transform.SetLocalPosition(glm::vec3(0.0f, h + r, 0.0f));
  auto& barCapsule = bar.AddComponent<zen::CapsuleCollider>();
  barCapsule.SetRadius(r);
  barCapsule.SetHeight(MatchScene::kGoalWidth + 4 * r);
  barCapsule.SetDirection(zen::CapsuleCollider::Axis::X);
  barCapsule.restitution = 0.6f;

  // The net: thin static boxes behind and around the goal mouth.
  const float d = MatchScene::kNetDepth;
  const float t = 0.05f;
  const float outer = kHalfWidth + 2 * r;
  // The solid net lies behind the cloth: a hand's width out along the frame's bars, and out
  // by as much as a real net gives under a shot in the middle of each panel (the roof, from the
  // crossbar to the frame's back bar at 0.55 of the goal's height, and the back, from there
  // down to the ground), so the cloth is seen to balloon round the ball before it stops. Below
  // the middle of the back it drops straight to the grass: a ball that falls there stays in,
  // where a slope down to the cloth's foot would roll it back out over the line.
  const float backH = h * 0.55f;
  const float give = MatchScene::kNetGive;
  // (z, y) of the cloth's three hung edges, and where the solid net passes them.
  const glm::vec2 crossbar(r, h + r), backBar(d, backH), foot(d - 0.4f, 0.0f);  // of the cloth
  const glm::vec2 roofOut = Outward(crossbar, backBar), backOut = Outward(backBar, foot);
  const glm::vec2 atCrossbar = crossbar + roofOut * 0.12f;
  const glm::vec2 atBackBar = backBar + glm::normalize(roofOut + backOut) * 0.12f;
  const glm::vec2 roofApex = (crossbar + backBar) * 0.5f + roofOut * (0.12f + give);
  const glm::vec2 backApex = (backBar + foot) * 0.5f + backOut * (0.12f + give);
  NetStrip(scene, "Net_Top", gate.transform, atCrossbar, roofApex, 2 * outer);
  NetStrip(scene, "Net_Top_2", gate.transform, roofApex, atBackBar, 2 * outer);
  NetStrip(scene, "Net_Back", gate.transform, atBackBar, backApex, 2 * outer);
  NetStrip(scene, "Net_Back_2", gate.transform, backApex, {backApex.x, 0.0f}, 2 * outer);
  const float deep = backApex.x + t;
  // The net's skirt on the grass inside the goal, flush with it: a ball that drops from the
  // roof or bounces there is caught as by the net, not rolled back out over the line.
  Solid(scene, "Net_Floor", tags::GateNet, &gate.transform, {0, -0.05f, (0.4f + deep) / 2},
        {2 * outer, 0.1f, deep - 0.4f});
  for (float side : {-1.0f, 1.0f})
    Solid(scene, side < 0 ? "Net_Left" : "Net_Right", tags::GateNet, &gate.transform,
          {side * (outer + t), h / 2 + 0.05f, (deep + 0.2f) / 2}, {t, h + 0.1f, deep - 0.2f});
  // The net's cloth hangs on the goal frame: from the crossbar back to the frame's back bar
  // (at 0.55 of the goal's height, as the frame is drawn), then down to the ground 1.6 m
  // behind the line, in front of the solid back net, so a ball that the boxes above stop
  // still bulges it. It is looks only: it bulges round the ball, the boxes stop the ball.
  zen::SceneObject& cloth = scene.CreateObject("gate_net_cloth", &gate.transform);
  const glm::vec3 profile[] = {{0, h + r, r}, {0, h * 0.55f, d}, {0, 0.0f, d - 0.4f}};
  zen::ClothLayout layout =
      zen::ClothLayout::Swept(MatchScene::kGoalWidth + 2 * r, profile, 24, 12);
  auto& net = cloth.AddComponent<zen::Cloth>();
  // A net gives: its cords have some slack, so a ball balloons it out by a hand's breadth or
  // two, and it springs back to the shape it was hung in (its rest shape holds it up, not its
  // weight) about half a second after the ball has gone.
  if (net.Build(layout.columns, layout.rows, layout.positions, 0.06f)) {
    for (int row : layout.profileRows) net.PinRow(row);
    net.PinColumn(0);
    net.PinColumn(layout.columns - 1);
    net.useGravity = false;
    net.Solver().shapeStiffness = 20.0f;
    net.Solver().damping = 2.5f;
  }
  cloth.SetActive(false);

  // The ball is in once it is wholly over the line.
  TriggerBox(scene, "GoalTrigger", tags::GoalTrigger, {0, h / 2, 0.25f + (d - 0.4f) / 2},
             {MatchScene::kGoalWidth, h, d - 0.4f});
  return &net;
}

void BuildSurroundings(zen::Scene& scene) {
  // Real turf: with the ball's own 0.65 a bounce keeps about 0.6 of the vertical speed.
  Solid(scene, "Ground", tags::Ground, nullptr, {0, -0.5f, -30}, {140, 1, 110}, 0.55f, 0.6f);
  zen::SceneObject& stands = scene.CreateObject("Tribunes");
  stands.SetTag(tags::Tribunes);
  Solid(scene, "Stand_Back", tags::Tribunes, &stands.transform, {0, 12, 14}, {140, 24, 4});
  Solid(scene, "Stand_Left", tags::Tribunes, &stands.transform, {-40, 12, -30}, {4, 24, 110});
  Solid(scene, "Stand_Right", tags::Tribunes, &stands.transform, {40, 12, -30}, {4, 24, 110});

  // Out of play: behind the net (not reported), beside and over the goal, and far wide.
  const float behind = MatchScene::kNetDepth + MatchScene::kNetGive + 0.3f;
  OutTrigger(scene, "Back", {-kHalfWidth - 1, 0, behind}, {kHalfWidth + 1, 12, 12});
  OutTrigger(scene, "Left", {-38, 0, 0.25f}, {-kHalfWidth - 0.2f, 20, 12});
  OutTrigger(scene, "Right", {kHalfWidth + 0.2f, 0, 0.25f}, {38, 20, 12});
  OutTrigger(scene, "Top", {-kHalfWidth - 0.2f, MatchScene::kGoalHeight + 0.3f, 0.25f},
             {kHalfWidth + 0.2f, 20, behind});
  OutTrigger(scene, "Wide", {-38, 0, -70}, {-30, 20, 0.25f});
  OutTrigger(scene, "Wide", {30, 0, -70}, {38, 20, 0.25f});
}

zen::SceneObject& BonusTarget(zen::Scene& scene, const std::string& name, zen::SceneTag tag) {
  zen::SceneObject& target = scene.CreateObject(name);
  target.SetTag(tag);
  target.transform.SetPosition({0, 1.6f, -0.3f});
  auto& sphere = target.AddComponent<zen::SphereCollider>();
  sphere.SetRadius(0.4f);
  sphere.isTrigger = true;
  target.AddComponent<BonusMover>();
  FieldMarkLook::DressBonus(target, tag);
  return target;
}

// A level file, read once, with the templates made from it.
struct LoadedLevels {
  LevelList list;
  std::vector<zen::TemplateRef> templates;
};

const LoadedLevels& Levels(const std::string& file) {
  static std::vector<std::pair<std::string, LoadedLevels>> cache;
  for (const auto& [name, loaded] : cache)
    if (name == file) return loaded;
  LoadedLevels loaded;
  loaded.list = LevelList::Load(LevelList::ContentPath(file));
  loaded.templates = LevelTemplate::MakeList(loaded.list);
  cache.emplace_back(file, std::move(loaded));
  return cache.back().second;
}

std::vector<std::optional<LevelLayout::Hint>> HintsOf(const LevelList& list) {
  std::vector<std::optional<LevelLayout::Hint>> hints;
  for (const auto& entry : list.entries)
    hints.push_back(entry ? entry->hint : std::optional<LevelLayout::Hint>());
  return hints;
}

}  // namespace

void MatchScene::Build(zen::Scene& scene) {
  zen::SceneObject& camera = scene.CreateObject("MainCamera");
  camera.SetTag(tags::MainCamera);
  camera.transform.SetPosition({0, 1.7f, -24});
  camera.AddComponent<zen::Camera>().fieldOfView = LevelTemplate::kCameraFieldOfView;
  scene.CreateObject("CameraPivot", &camera.transform);  // the companion, child 0
  // High in the view, so the tournament's confetti falls across the whole screen.
  scene.CreateObject("TournamentCompleted_Point", &camera.transform)
      .transform.SetLocalPosition({0, 1.1f, 3});

  zen::Cloth* net = BuildGoal(scene);
  BuildSurroundings(scene);
  zen::SceneObject& bonusBall = BonusTarget(scene, "Bonus_Ball", tags::BonusBall);
  zen::SceneObject& bonusTime = BonusTarget(scene, "Bonus_Time", tags::BonusTime);
  (void)bonusBall;
  (void)bonusTime;

  GameplayCanvas::Parts ui = GameplayCanvas::Build(scene, HintsOf(Levels("tutorial.json").list));
  if (ui.feedback) ui.feedback->m_GoalBurst = GoalBurstLook::Make();

  // The pool of wall players, one set per guard kind, waiting hidden.
  zen::SceneObject& pool = scene.CreateObject("Obstacles");
  std::vector<GameLogic::ObstacleSet> sets(kGuardKinds);
  for (int kind = 0; kind < kGuardKinds; ++kind) {
    for (int i = 0; i < kGuardsPerSet; ++i) {
      zen::SceneObject& guard = scene.CreateObject(
          "Guard_" + std::to_string(kind) + "_" + std::to_string(i), &pool.transform);
      FieldFigures::BuildGuard(guard, kind);
      guard.SetActive(false);
      sets[kind].push_back(guard.Handle());
    }
  }

  zen::SceneObject& controller = scene.CreateObject("GameLogic");
  auto& logic = controller.AddComponent<GameLogic>();
  logic.ball = BallTemplate::Make();
  logic.cameraMoveSpeed = kCameraMoveSpeed;
  logic.blackScreen = ui.blackScreen;
  logic.p_TournamentCompleted = EffectLook::TournamentCompleted();
  logic.p_BonusScore = EffectLook::BonusScore();
  logic.tutorialLevels = Levels("tutorial.json").templates;
  logic.practiceLevels = Levels("practice.json").templates;
  logic.levels = Levels("tournament.json").templates;
  logic.m_ObstaclesParent = pool.Handle();
  logic.m_NetCloth = net->Object().GetRef<zen::Cloth>();
  logic.m_DefaultObstacle = sets[0];
  logic.m_AlienObstacle = sets[1];
  logic.m_BodyBuilder = sets[2];
  logic.m_KovanObstacle = sets[3];
  logic.m_DiscoObstacles = sets[4];
  logic.m_DevilObstacles = sets[5];
  logic.m_SuitGuyObstacles = sets[6];
  logic.m_BikiniGirlObstacles = sets[7];

  StadiumLook::Dress(scene, scene.BuildIndex() - 1);
  UiBuilder::FadeIn(scene);
}

}  // namespace zentoro
