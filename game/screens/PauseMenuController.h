#pragma once
#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zentoro {

// The pause menu: pauses and resumes the match and switches the sound on and off. Every
// action waits for the button click to sound before it takes effect.
class PauseMenuController : public zen::Component {
 public:
  // The pause menu of the running match scene.
  static inline PauseMenuController* instance = nullptr;

  zen::ObjectRef m_PauseMenu;  // the panel; showing while paused
  // The two pictures of the sound switch; exactly one shows.
  zen::ObjectRef m_SoundOn;
  zen::ObjectRef m_SoundOff;

  // Plays the button click and runs the named method of this component once it has sounded
  // (after the length of the click's first clip).
  void ButtonClicked(std::string_view _Function);
  void ShowPause();
  void ShowPause_Invoke();
  // Also called by the match controller on Escape while the panel shows.
  void HidePause();
  void HidePause_Invoke();
  void SoundUpdate();
  void SoundUpdate_Invoke();
  // Sets the sound choice and its pictures, restarts the match music under it and saves.
  void ChangeSound(bool _Option);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "PauseMenuController"; }
};

}  // namespace zentoro
