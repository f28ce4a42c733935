#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace zen {
class AsyncOperation;
}

namespace zentoro {

// Loads a scene in the background from its first frame and switches to it only when told
// to (ActivateScene, bound to a control or an animation's end).
class LevelLoader : public zen::Component {
 public:
  std::string levelName;
  std::shared_ptr<zen::AsyncOperation> async;

  void Start() override;
  void StartLoading();
  void ActivateScene();
  zen::Sequence load();

  std::span<const NamedMethod> NamedMethods() const override;
  std::string_view TypeName() const override { return "LevelLoader"; }
};

}  // namespace zentoro
