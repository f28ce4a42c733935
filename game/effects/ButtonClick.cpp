/*
 * Starts the click slot of the current sound bank and hands back the length of its first clip as a
 * wait in seconds. Without a bank, a slot or a first clip the wait is 0.
 */
#include "game/effects/ButtonClick.h"

#include "engine/audio/AudioClip.h"
#include "game/effects/SoundController.h"
#include "game/effects/SoundProperties.h"

namespace zentoro {

float ButtonClick::Length() {
  SoundController* bank = SoundController::instance;
  if (!bank || !bank->m_ButtonClick) return 0.0f;
  const auto& clips = bank->m_ButtonClick->m_AudioClip;
  return clips.empty() || !clips.front() ? 0.0f : clips.front()->Length();
}

float ButtonClick::Play() {
  SoundController* bank = SoundController::instance;
  if (bank && bank->m_ButtonClick) bank->m_ButtonClick->PlayThis();
  return Length();
}

}  // namespace zentoro
