/*
 * Drives the sweep by a chain of delayed calls instead of an Update: Shine books its own next
 * call, one frame time ahead during a sweep and a random pause ahead after it. Start books the
 * first, so the opening sweep also waits.
 */
#include "game/effects/Shiner.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace zentoro {

std::span<const zen::Component::NamedMethod> Shiner::NamedMethods() const {
  static const NamedMethod table[] = {zen::Method<Shiner, &Shiner::Shine>("Shine")};
  return table;
}

void Shiner::Awake() {
  m_Image = Object().GetRef<zen::Image>();
}

void Shiner::Start() {
  SetSweep(0.0f);
  Invoke("Shine", zen::Random::Range(m_Range.x, m_Range.y));
}

void Shiner::Shine() {
  const float dt = zen::Time::DeltaTime();
  const float t = m_CurrentTime + m_Speed * dt;
  m_CurrentTime = t;
  // At speed 1 and 0.25 s frames the material gets 0.25, 0.5, 0.75, then 0.
  if (t >= 1.0f) {
    m_CurrentTime = 0.0f;
    Invoke("Shine", zen::Random::Range(m_Range.x, m_Range.y));
    SetSweep(0.0f);
  } else {
    SetSweep(m_CurrentTime);
    Invoke("Shine", dt);
  }
}

void Shiner::SetSweep(float t) {
  if (!m_Image) return;
  zen::Material& material = m_Image->GetMaterial();
  material.ambientMotion = true;  // it sweeps by itself, whether anybody plays or not
  material.SetFloat(kProperty, t);
}

}  // namespace zentoro
