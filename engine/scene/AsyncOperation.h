#pragma once

namespace zen {

// A scene load in the background. With activation held back the prepared scene waits at
// progress 0.9 until AllowSceneActivation is set; IsDone turns true once it is active.
class AsyncOperation {
 public:
  bool allowSceneActivation = true;
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }

  // Engine side.
  void SetProgress(float p) { progress_ = p; }
  void MarkDone() {
    progress_ = 1.0f;
    done_ = true;
  }

 private:
  float progress_ = 0;
  bool done_ = false;
};

}  // namespace zen
