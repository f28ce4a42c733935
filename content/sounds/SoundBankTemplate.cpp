#include "content/sounds/SoundBankTemplate.h"

#include <string_view>

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"

namespace zentoro {

namespace {

struct SlotSetting {
  SoundProperties* SoundController::*slot;
  std::string_view sound;  // in the library
  bool random;             // m_ShouldRandomSound: a fresh clip and volume each play
  glm::vec2 volume;
  bool randomPitch;
  glm::vec2 pitch;
  bool loop;
  glm::vec2 repeatDelta;
};

// The mix. The library's clips are levelled (about 0.2 RMS for whistles, horns and drums,
// 0.16 for impacts, 0.12 for loops and menu sounds); these volumes set them against each
// other: the referee and the kick on top, crowd reactions just under, impacts scaled further
// by the ball's speed, music and ambience well below so effects stay clear over them.
//
// | slot              | sound         | random | volume      | pitch          | loop | repeat  |
// |-------------------|---------------|--------|-------------|----------------|------|---------|
// | m_Goal            | GoalFanfare   | yes    | 0.65 - 0.80 | 1              |      |         |
// | m_GoalCrowd       | CrowdCheer    | yes    | 0.75 - 0.90 | 0.95 - 1.05 *  |      |         |
// | m_GoalMissedCrowd | CrowdGroan    | yes    | 0.70 - 0.85 | 0.95 - 1.05 *  |      |         |
// | m_KickSound       | Kick          | yes    | 0.85 - 1.00 | 0.92 - 1.08 *  |      |         |
// | m_BallKick        | BallKick      | yes    | 0.50 - 0.65 | 0.95 - 1.05 *  |      |         |
// | m_PostHit         | PostClang     | yes    | 0.60 - 0.80 | 0.97 - 1.03 *  |      |         |
// | m_StartWhistle    | StartWhistle  | no     | 0.80        | 1              |      |         |
// | m_EndtWhistle     | EndWhistle    | no     | 0.80        | 1              |      |         |
// | m_Multiplier      | Multiplier    | no     | 0.55        | 1              |      |         |
// | m_BounceSound     | Bounce        | yes    | 0.50 - 0.70 | 0.90 - 1.10 *  |      |         |
// | m_GoalGate        | NetSwish      | yes    | 0.60 - 0.80 | 0.95 - 1.05 *  |      |         |
// | m_GoalKeeper      | KeeperThud    | yes    | 0.70 - 0.90 | 0.90 - 1.10 *  |      |         |
// | m_InGame          | MatchAmbience | no     | 0.45        | 1              | yes  |         |
// | m_ObjectSelect    | Select        | no     | 0.60        | 1              |      |         |
// | m_ButtonClick     | ButtonClick   | no     | 0.60        | 1              |      |         |
// | m_BuySound        | Coins         | yes    | 0.65 - 0.75 | 1              |      |         |
// | m_MenuLoop        | MenuMusic     | no     | 0.55        | 1              | yes  |         |
// | m_Horns           | AirHorns      | yes    | 0.35 - 0.50 | 0.94 - 1.06 ** |      | 4 - 8 s |
// | m_Drams           | FanDrums      | yes    | 0.35 - 0.50 | 1              |      | 3 - 6 s |
// | m_Log             | FrameKnock    | yes    | 0.50 - 0.70 | 0.95 - 1.05 *  |      |         |
//
// * drawn once when the bank is created, so each run's kicks, crowds and impacts have their
// own slight colour; ** drawn again every time the menu music starts.
// The button click is the shortest clip (75 ms) because menu actions wait for it.
// clang-format off
const SlotSetting kSettings[] = {
    {&SoundController::m_Goal, "GoalFanfare", true, {0.65f, 0.8f}, false, {1, 1}, false, {2, 3}},
    {&SoundController::m_GoalCrowd, "CrowdCheer", true, {0.75f, 0.9f}, true, {0.95f, 1.05f}, false, {2, 3}},
    {&SoundController::m_GoalMissedCrowd, "CrowdGroan", true, {0.7f, 0.85f}, true, {0.95f, 1.05f}, false, {2, 3}},
    {&SoundController::m_KickSound, "Kick", true, {0.85f, 1.0f}, true, {0.92f, 1.08f}, false, {2, 3}},
    {&SoundController::m_BallKick, "BallKick", true, {0.5f, 0.65f}, true, {0.95f, 1.05f}, false, {2, 3}},
    {&SoundController::m_PostHit, "PostClang", true, {0.6f, 0.8f}, true, {0.97f, 1.03f}, false, {2, 3}},
    {&SoundController::m_StartWhistle, "StartWhistle", false, {0.8f, 0.8f}, false, {1, 1}, false, {2, 3}},
    {&SoundController::m_EndtWhistle, "EndWhistle", false, {0.8f, 0.8f}, false, {1, 1}, false, {2, 3}},
    {&SoundController::m_Multiplier, "Multiplier", false, {0.55f, 0.55f}, false, {1, 1}, false, {2, 3}},
    {&SoundController::m_BounceSound, "Bounce", true, {0.5f, 0.7f}, true, {0.9f, 1.1f}, false, {2, 3}},
    {&SoundController::m_GoalGate, "NetSwish", true, {0.6f, 0.8f}, true, {0.95f, 1.05f}, false, {2, 3}},
    {&SoundController::m_GoalKeeper, "KeeperThud", true, {0.7f, 0.9f}, true, {0.9f, 1.1f}, false, {2, 3}},
    {&SoundController::m_InGame, "MatchAmbience", false, {0.45f, 0.45f}, false, {1, 1}, true, {2, 3}},
    {&SoundController::m_ObjectSelect, "Select", false, {0.6f, 0.6f}, false, {1, 1}, false, {2, 3}},
    {&SoundController::m_ButtonClick, "ButtonClick", false, {0.6f, 0.6f}, false, {1, 1}, false, {2, 3}},
    {&SoundController::m_BuySound, "Coins", true, {0.65f, 0.75f}, false, {1, 1}, false, {2, 3}},
    {&SoundController::m_MenuLoop, "MenuMusic", false, {0.55f, 0.55f}, false, {1, 1}, true, {2, 3}},
    {&SoundController::m_Horns, "AirHorns", true, {0.35f, 0.5f}, true, {0.94f, 1.06f}, false, {4, 8}},
    {&SoundController::m_Drams, "FanDrums", true, {0.35f, 0.5f}, false, {1, 1}, false, {3, 6}},
    {&SoundController::m_Log, "FrameKnock", true, {0.5f, 0.7f}, true, {0.95f, 1.05f}, false, {2, 3}},
};
// clang-format on

std::string_view SlotName(SoundProperties* SoundController::*slot) {
  for (const auto& s : SoundController::Slots())
    if (s.slot == slot) return s.name;
  return "Slot";
}

}  // namespace

std::vector<SoundLibrary::ClipRef> SoundBankTemplate::SlotClips(
    const std::vector<SoundLibrary::ClipRef>& variants) {
  std::vector<SoundLibrary::ClipRef> clips = variants;
  if (clips.size() >= 2) clips.push_back(clips.front());
  return clips;
}

zen::TemplateRef SoundBankTemplate::Make(std::shared_ptr<const SoundLibrary> library) {
  if (!library) library = SoundLibrary::Shared();
  return zen::MakeTemplate("SoundController", [library](zen::SceneObject& root) {
    root.SetTag(tags::SoundController);
    auto& bank = root.AddComponent<SoundController>();
    for (const SlotSetting& s : kSettings) {
      zen::SceneObject& child =
          root.GetScene()->CreateObject(std::string(SlotName(s.slot)), &root.transform);
      child.AddComponent<zen::AudioSource>();
      auto& props = child.AddComponent<SoundProperties>();
      props.m_AudioClip = SlotClips(library->Clips(s.sound));
      props.m_ShouldRandomSound = s.random;
      props.m_Volume = s.volume;
      props.m_UseRandomPitch = s.randomPitch;
      props.m_Pitch = s.pitch;
      props.m_Loop = s.loop;
      props.m_RepeatDelta = s.repeatDelta;
      bank.*(s.slot) = &props;
    }
  });
}

}  // namespace zentoro
