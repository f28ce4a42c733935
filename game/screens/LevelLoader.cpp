/*
 * Starts an asynchronous load of levelName from Start, holds the loaded scene back through the
 * shared operation's flag, and releases it when ActivateScene sets that flag.
 */
#include "game/screens/LevelLoader.h"

#include "engine/core/Current.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"

namespace zentoro {

void LevelLoader::Start() {
  StartLoading();
}

void LevelLoader::StartLoading() {
  StartSequence("load");
}

void LevelLoader::ActivateScene() {
  // Does nothing until load has stored an operation.
  if (async) async->allowSceneActivation = true;
}

zen::Sequence LevelLoader::load() {
  async = zen::Current<zen::SceneManager>::Get().LoadSceneAsync(levelName);
  if (!async) co_return;  // not in the build list: the scene manager said so in the log
  async->allowSceneActivation = false;
  // This copy keeps the awaited operation alive even if another StartLoading replaces the member
  // meanwhile.
  std::shared_ptr<zen::AsyncOperation> operation = async;
  co_await zen::Until(*operation);
}

std::span<const zen::Component::NamedMethod> LevelLoader::NamedMethods() const {
  static const NamedMethod table[] = {
      zen::Method<LevelLoader, &LevelLoader::StartLoading>("StartLoading"),
      zen::Method<LevelLoader, &LevelLoader::ActivateScene>("ActivateScene"),
      zen::SequenceMethod<LevelLoader, &LevelLoader::load>("load"),
  };
  return table;
}

}  // namespace zentoro
