#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace zen {

// A stand-in video player: no decoding, but the timing and states of a real one. Prepare
// takes `prepareTime` seconds (as a download would), Play waits for it, "started"
// listeners run on the frame playback really begins, and the picture is a generated
// test card animated per frame that an Image can show.
class VideoPlayer : public Component {
 public:
  std::string url;
  float clipLength = 10.0f;  // seconds
  float frameRate = 30.0f;
  float prepareTime = 0.25f;  // seconds until prepared
  bool isLooping = true;
  bool playOnAwake = false;
  glm::ivec2 pictureSize{64, 96};  // pixels of the picture, made when the player awakes
  // Paints the picture of the frame at `seconds` into the texture; without one the
  // player shows sliding colour bars.
  std::function<void(Texture& picture, double seconds)> painter;
  std::vector<std::function<void()>> started;           // playback began
  std::vector<std::function<void()>> loopPointReached;  // the clip reached its end

  void Prepare();
  bool IsPrepared() const { return prepared_; }
  void Play();  // prepares first when needed
  void Pause();
  void Stop();  // back to the start; the player must prepare again
  bool IsPlaying() const { return playing_; }
  double PlaybackTime() const { return time_; }
  long Frame() const { return frame_; }
  long FrameCount() const;
  std::shared_ptr<Texture> Picture() const { return picture_; }

  // Advances by `dt` seconds of unscaled time (the engine does it every frame).
  void Advance(float dt);

  void Awake() override;
  void Update() override;
  std::string_view TypeName() const override { return "VideoPlayer"; }

 private:
  void DrawFrame();

  bool preparing_ = false, prepared_ = false, wantPlay_ = false, playing_ = false;
  float prepareLeft_ = 0.0f;
  double time_ = 0.0;
  long frame_ = 0;
  std::shared_ptr<Texture> picture_;
};

}  // namespace zen
