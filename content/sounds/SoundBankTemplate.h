#pragma once
#include <memory>
#include <vector>

#include "content/sounds/SoundLibrary.h"
#include "engine/scene/Template.h"

namespace zentoro {

// The "SoundController" template: the sound bank, tagged "SoundController", with one child
// object per slot (named after the slot's field), each with its audio source and
// SoundProperties, filled from the sound library.
class SoundBankTemplate {
 public:
  static zen::TemplateRef Make(
      std::shared_ptr<const SoundLibrary> library = SoundLibrary::Shared());

  // A slot's clip list for the variants of one sound. The clip draw never takes the last
  // entry of a list of two or more, so a sound with several variants gets its first variant
  // once more at the end: every variant can then be drawn, each as often.
  static std::vector<SoundLibrary::ClipRef> SlotClips(
      const std::vector<SoundLibrary::ClipRef>& variants);
};

}  // namespace zentoro
