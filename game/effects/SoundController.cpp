/*
 * Routes requests for music and impact sounds to the slots of one shared bank. Music is silenced
 * by volume while its sources run on, and effects are stopped outright. Horns and drums run on
 * repeating delayed calls that PlayMenuSound books and StopMenuSound cancels. Slots may be unset,
 * so they are checked before use.
 */
#include "game/effects/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/economy/InventoryController.h"
#include "game/effects/SoundProperties.h"

namespace zentoro {

namespace {

// Volume 0 leaves the source running; the next ChangeVolume makes it audible again.
void Mute(SoundProperties* slot) {
  if (slot && slot->m_AudioSource) slot->m_AudioSource->SetVolume(0.0f);
}

// Seconds between two repeating plays: the clip on the source plus a pause from the range.
float RepeatPeriod(const SoundProperties& slot) {
  // A clip of 1.5 s with the default range of 2 to 3 gives a period between 3.5 and 4.5 s, so a
  // play ends before the next begins at normal pitch.
  return slot.CurrentClipLength() + zen::Random::Range(slot.m_RepeatDelta.x, slot.m_RepeatDelta.y);
}

}  // namespace

std::span<const SoundController::SlotName> SoundController::Slots() {
  // Pointers to members rather than to slots, so one static table serves whichever bank is
  // current.
  static const SlotName slots[] = {
      {"m_Goal", &SoundController::m_Goal},
      {"m_GoalCrowd", &SoundController::m_GoalCrowd},
      {"m_GoalMissedCrowd", &SoundController::m_GoalMissedCrowd},
      {"m_KickSound", &SoundController::m_KickSound},
      {"m_BallKick", &SoundController::m_BallKick},
      {"m_PostHit", &SoundController::m_PostHit},
      {"m_StartWhistle", &SoundController::m_StartWhistle},
      {"m_EndtWhistle", &SoundController::m_EndtWhistle},
      {"m_Multiplier", &SoundController::m_Multiplier},
      {"m_BounceSound", &SoundController::m_BounceSound},
      {"m_GoalGate", &SoundController::m_GoalGate},
      {"m_GoalKeeper", &SoundController::m_GoalKeeper},
      {"m_InGame", &SoundController::m_InGame},
      {"m_ObjectSelect", &SoundController::m_ObjectSelect},
      {"m_ButtonClick", &SoundController::m_ButtonClick},
      {"m_BuySound", &SoundController::m_BuySound},
      {"m_MenuLoop", &SoundController::m_MenuLoop},
      {"m_Horns", &SoundController::m_Horns},
      {"m_Drams", &SoundController::m_Drams},
      {"m_Log", &SoundController::m_Log},
  };
  return slots;
}

std::span<const zen::Component::NamedMethod> SoundController::NamedMethods() const {
  // The names must match the texts given to InvokeRepeating and CancelInvoke.
  static const NamedMethod table[] = {
      zen::Method<SoundController, &SoundController::PlayDrams>("PlayDrams"),
      zen::Method<SoundController, &SoundController::PlayHorns>("PlayHorns"),
  };
  return table;
}

void SoundController::Awake() {
  instance = this;
  // Keeps the object, and with it the bank that `instance` points to, when the scene changes.
  Object().SetSurvivesSceneChange(true);
}

void SoundController::OnDestroy() {
  // If a newer bank has taken over, removing this one must not clear the pointer.
  if (instance == this) instance = nullptr;
}

void SoundController::PlayMenuSound() {
  if (!InventoryController::m_SoundOption) {
    // The music may be running already, so an option that is now off has to mute it and cancel the
    // schedules, not merely skip the start.
    StopMenuSound();
    return;
  }
  if (m_MenuLoop) {
    m_MenuLoop->ChangeVolume(m_MenuLoop->m_Volume);
    m_MenuLoop->PlayThis();
  }
  // The two schedules are booked together or not at all; the loop above plays either way.
  if (!m_Horns || !m_Drams) return;
  m_Horns->ChangeVolume(m_Horns->m_Volume);
  m_Drams->ChangeVolume(m_Drams->m_Volume);
  // The clip is put on the source before RepeatPeriod reads its length further down. The period
  // stays as drawn even if a later play picks another clip.
  m_Horns->RandomizeClip();
  m_Horns->ChangePitch();
  // Each schedule's first delay and period are drawn once, here.
  const float drumsFirst = zen::Random::Range(2.0f, 5.0f);
  InvokeRepeating("PlayDrams", drumsFirst, RepeatPeriod(*m_Drams));
  const float hornsFirst = zen::Random::Range(3.0f, 6.0f);
  InvokeRepeating("PlayHorns", hornsFirst, RepeatPeriod(*m_Horns));
}

void SoundController::StopMenuSound() {
  Mute(m_MenuLoop);
  Mute(m_Horns);
  Mute(m_Drams);
  // Muting alone would not last: a scheduled PlayThis sets the volume anew while the option is on.
  CancelInvoke("PlayDrams");
  CancelInvoke("PlayHorns");
}

void SoundController::PlayGameSound() {
  if (!m_InGame) return;
  // Checked here as well as in PlayThis, because a source that is already running needs muting.
  if (!InventoryController::m_SoundOption) {
    Mute(m_InGame);
    return;
  }
  m_InGame->ChangeVolume(m_InGame->m_Volume);
  m_InGame->PlayThis();
}

void SoundController::StopGameSound() {
  Mute(m_InGame);
}

// The impact methods pass the caller's range straight on, so the slot's own m_Volume has no part
// in the result.
void SoundController::PlayPostHit(glm::vec2 _Vol) {
  if (m_PostHit) m_PostHit->PlayWithVolume(_Vol);
}

void SoundController::PlayBounceSound(glm::vec2 _Vol) {
  if (m_BounceSound) m_BounceSound->PlayWithVolume(_Vol);
}

void SoundController::PlayGoalKeeper(glm::vec2 _Vol) {
  if (m_GoalKeeper) m_GoalKeeper->PlayWithVolume(_Vol);
}

void SoundController::PlayLogSound(glm::vec2 _Vol) {
  if (m_Log) m_Log->PlayWithVolume(_Vol);
}

void SoundController::StopAllSounds() {
  // The match music is only muted, so it keeps its place, while the slots below are stopped.
  StopGameSound();
  for (SoundProperties* slot : {m_Goal, m_GoalCrowd, m_GoalMissedCrowd, m_KickSound, m_BallKick,
                                m_PostHit, m_BounceSound, m_GoalGate, m_GoalKeeper, m_Log})
    if (slot) slot->Stop();
}

// Scheduled calls go through PlayThis, which checks the sound option each time.
void SoundController::PlayDrams() {
  if (m_Drams) m_Drams->PlayThis();
}

void SoundController::PlayHorns() {
  if (m_Horns) m_Horns->PlayThis();
}

}  // namespace zentoro
