/*
 * Holds the one running scene and puts off requested changes to EndOfFrame, so a scene is not torn
 * down in the middle of a frame. LoadScene and LoadSceneAsync only record an index, and
 * AdvanceLoads counts frames for the latter. SwitchTo does the replacement for both, and at once
 * for LoadSceneImmediately.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace zen {

namespace {
constexpr int kAsyncPrepareFrames = 3;
}

// An empty live scene stands in until the first load, so Active has something to return.
SceneManager::SceneManager() : active_(std::make_unique<Scene>("Empty", -1)) {
  active_->MakeLive();
}

SceneManager::~SceneManager() = default;

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= buildList_.Count()) {
    Log::Line("Scene " + std::to_string(buildIndex) + " is not in the build list");
    return false;
  }
  // A later call in the same frame replaces this index.
  pendingIndex_ = buildIndex;
  return true;
}

bool SceneManager::LoadScene(std::string_view name) {
  int index = buildList_.IndexOf(name);
  if (index < 0) {
    Log::Line("Scene \"" + std::string(name) + "\" is not in the build list");
    return false;
  }
  return LoadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= buildList_.Count()) {
    Log::Line("Scene " + std::to_string(buildIndex) + " is not in the build list");
    return nullptr;
  }
  async_ = std::make_shared<AsyncOperation>();
  asyncIndex_ = buildIndex;
  asyncFrames_ = 0;
  return async_;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  int index = buildList_.IndexOf(name);
  if (index < 0) {
    Log::Line("Scene \"" + std::string(name) + "\" is not in the build list");
    return nullptr;
  }
  return LoadSceneAsync(index);
}

void SceneManager::LoadSceneImmediately(int buildIndex) {
  SwitchTo(buildIndex);
}

void SceneManager::AdvanceLoads() {
  if (!async_) return;
  if (asyncFrames_ < kAsyncPrepareFrames) {
    ++asyncFrames_;
    // Three calls give 0.3, 0.6 and 0.9.
    async_->SetProgress(0.9f * static_cast<float>(asyncFrames_) / kAsyncPrepareFrames);
  }
}

void SceneManager::EndOfFrame() {
  active_->RemovePending();
  if (pendingIndex_ >= 0) {
    int index = pendingIndex_;
    // Cleared before the switch, so a LoadScene made while the new scene awakes is kept for the
    // next EndOfFrame.
    pendingIndex_ = -1;
    // A direct load supersedes a background one.
    if (async_) {
      async_->MarkDone();
      async_.reset();
    }
    SwitchTo(index);
    return;
  }
  if (async_ && asyncFrames_ >= kAsyncPrepareFrames && async_->allowSceneActivation) {
    auto op = async_;
    // Released first for the same reason: a background load begun during the switch is not wiped,
    // and op keeps this one until it is marked done.
    async_.reset();
    SwitchTo(asyncIndex_);
    op->MarkDone();
  }
}

void SceneManager::SwitchTo(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= buildList_.Count()) {
    Log::Line("Scene " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  auto next = std::make_unique<Scene>(buildList_.NameAt(buildIndex), buildIndex);
  // Must come before RemoveAll, which would remove the survivors too.
  auto survivors = active_->TakeSurvivors();
  active_->RemoveAll();
  // The new scene is the active one while it is built and while its objects awake.
  active_ = std::move(next);
  active_->Adopt(std::move(survivors));
  if (const auto& build = buildList_.BuilderAt(buildIndex)) build(*active_);
  active_->MakeLive();
  ++switches_;
}

}  // namespace zen
