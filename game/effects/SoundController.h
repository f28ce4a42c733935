#pragma once
#include <array>
#include <span>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zentoro {

class SoundProperties;

// The sound bank: twenty named slots and the operations for music and impact sounds. It
// publishes itself in `instance` when created and survives scene changes, so every scene
// after the first uses the same bank. With the sound option off no slot plays and the
// music is muted (through volume: music keeps running silently).
class SoundController : public zen::Component {
 public:
  // The most recently created bank (none once it is removed).
  static inline SoundController* instance = nullptr;

  SoundProperties* m_Goal = nullptr;
  SoundProperties* m_GoalCrowd = nullptr;
  SoundProperties* m_GoalMissedCrowd = nullptr;
  SoundProperties* m_KickSound = nullptr;
  SoundProperties* m_BallKick = nullptr;
  SoundProperties* m_PostHit = nullptr;
  SoundProperties* m_StartWhistle = nullptr;
  SoundProperties* m_EndtWhistle = nullptr;
  SoundProperties* m_Multiplier = nullptr;
  SoundProperties* m_BounceSound = nullptr;
  SoundProperties* m_GoalGate = nullptr;
  SoundProperties* m_GoalKeeper = nullptr;
  SoundProperties* m_InGame = nullptr;
  SoundProperties* m_ObjectSelect = nullptr;
  SoundProperties* m_ButtonClick = nullptr;
  SoundProperties* m_BuySound = nullptr;
  SoundProperties* m_MenuLoop = nullptr;
  SoundProperties* m_Horns = nullptr;
  SoundProperties* m_Drams = nullptr;
  SoundProperties* m_Log = nullptr;
  bool m_IsSoundOn = true;  // not read

  using Slot = SoundProperties* SoundController::*;
  struct SlotName {
    std::string_view name;
    Slot slot;
  };
  // The twenty slots in declaration order, with their field names.
  static std::span<const SlotName> Slots();

  std::string_view TypeName() const override { return "SoundController"; }
  std::span<const NamedMethod> NamedMethods() const override;
  void Awake() override;
  void OnDestroy() override;

  // Menu music with horns and drums repeating at random pauses; muted with the option off.
  void PlayMenuSound();
  void StopMenuSound();
  void PlayGameSound();
  void StopGameSound();
  void PlayPostHit(glm::vec2 _Vol);
  void PlayBounceSound(glm::vec2 _Vol);
  void PlayGoalKeeper(glm::vec2 _Vol);
  void PlayLogSound(glm::vec2 _Vol);
  // Leaving a match: the match music muted and the match's effect sounds stopped; the
  // whistles, the multiplier, the menu and the button sounds go on.
  void StopAllSounds();

  // Targets of the repeating delayed calls "PlayDrams" and "PlayHorns".
  void PlayDrams();
  void PlayHorns();
};

}  // namespace zentoro
