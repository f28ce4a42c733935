/*
 * Binds an audio source to a list of clips and sets clip, volume and pitch on it. Awake has to run
 * first, since the other methods do nothing without a source. A play checks the option, may change
 * the clip, sets the volume and then starts the source; the pitch stays as last drawn.
 */
#include "game/effects/SoundProperties.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/economy/InventoryController.h"

namespace zentoro {

void SoundProperties::Awake() {
  m_AudioSource = Object().GetComponent<zen::AudioSource>();
  // An object without a source gets one, so the slot works on a bare object.
  if (!m_AudioSource) m_AudioSource = &Object().AddComponent<zen::AudioSource>();
  m_AudioSource->SetLoop(m_Loop);
  RandomizeClip();
  ChangePitch();
}

void SoundProperties::PlayThis() {
  PlayWithVolume(m_Volume);
}

void SoundProperties::PlayWithVolume(glm::vec2 _Vol) {
  // Bars new plays only; a sound that is already running goes on.
  if (!InventoryController::m_SoundOption) return;
  if (m_ShouldRandomSound) RandomizeClip();
  ChangeVolume(_Vol);
  if (m_AudioSource) m_AudioSource->Play();
}

void SoundProperties::Stop() {
  if (m_AudioSource) m_AudioSource->Stop();
}

void SoundProperties::RandomizeClip() {
  // An empty list leaves the source's present clip alone.
  if (!m_AudioSource || m_AudioClip.empty()) return;
  const int count = static_cast<int>(m_AudioClip.size());
  const int index = zen::Random::Range(0, count - 1);
  m_AudioSource->SetClip(m_AudioClip[static_cast<size_t>(index)]);
}

void SoundProperties::ChangeVolume(glm::vec2 _Vol) {
  if (!m_AudioSource) return;
  // A range of (0.4, 0.8) gives 0.8 on a slot that does not randomize.
  m_AudioSource->SetVolume(m_ShouldRandomSound ? zen::Random::Range(_Vol.x, _Vol.y) : _Vol.y);
}

void SoundProperties::ChangePitch() {
  if (!m_AudioSource) return;
  m_AudioSource->SetPitch(m_UseRandomPitch ? zen::Random::Range(m_Pitch.x, m_Pitch.y) : m_Pitch.y);
}

float SoundProperties::CurrentClipLength() const {
  // Reads the clip now on the source, so the answer can change after RandomizeClip.
  if (!m_AudioSource || !m_AudioSource->Clip()) return 0.0f;
  return m_AudioSource->Clip()->Length();
}

}  // namespace zentoro
