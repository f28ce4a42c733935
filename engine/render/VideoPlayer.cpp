/*
 * Runs a clip's clock through preparing, waiting and playing, and repaints one texture when the
 * clock reaches a new frame. Play, Pause and Stop set the state; Advance, which Update feeds with
 * unscaled time, acts on it, calls the listeners and draws. Until Awake has made the texture,
 * drawing is skipped.
 */
#include "engine/render/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace zen {

void VideoPlayer::Awake() {
  picture_ = std::make_shared<Texture>(std::max(1, pictureSize.x), std::max(1, pictureSize.y),
                                       glm::u8vec4{20, 20, 30, 255});
  if (playOnAwake) Play();
}

void VideoPlayer::Prepare() {
  // A repeated call does not restart a countdown that is running.
  if (prepared_ || preparing_) return;
  preparing_ = true;
  prepareLeft_ = prepareTime;
}

void VideoPlayer::Play() {
  wantPlay_ = true;
  if (!prepared_) Prepare();
}

void VideoPlayer::Pause() {
  wantPlay_ = false;
  playing_ = false;
}

void VideoPlayer::Stop() {
  wantPlay_ = false;
  playing_ = false;
  preparing_ = false;
  prepared_ = false;
  time_ = 0.0;
  frame_ = 0;
}

long VideoPlayer::FrameCount() const {
  return static_cast<long>(std::floor(clipLength * frameRate));
}

void VideoPlayer::Advance(float dt) {
  if (preparing_) {
    prepareLeft_ -= dt;
    if (prepareLeft_ > 0.0f) return;
    preparing_ = false;
    prepared_ = true;
    dt = 0.0f;  // playback starts from the frame the clip is ready
  }
  // Resuming after Pause comes through here too, so the started listeners run again, after the
  // picture is drawn.
  if (wantPlay_ && prepared_ && !playing_) {
    playing_ = true;
    DrawFrame();
    for (auto& f : started)
      if (f) f();
  }
  if (!playing_) return;
  time_ += dt;
  if (clipLength > 0 && time_ >= clipLength) {
    for (auto& f : loopPointReached)
      if (f) f();
    if (isLooping) {
      // Keeps the overshoot: 10.02 s in a 10 s clip goes on at 0.02 s.
      time_ = std::fmod(time_, static_cast<double>(clipLength));
    } else {
      time_ = clipLength;
      playing_ = false;
      wantPlay_ = false;
    }
  }
  long f = static_cast<long>(std::floor(time_ * frameRate));
  // At 30 frames a second, 0.05 s and 0.06 s both floor to frame 1, so the second is not
  // repainted.
  if (f != frame_) {
    frame_ = f;
    DrawFrame();
  }
}

void VideoPlayer::DrawFrame() {
  if (!picture_) return;
  if (painter) {
    painter(*picture_, time_);
    picture_->MarkChanged();
    return;
  }
  // Colour bars that slide with the frame number: plainly a moving picture.
  static const glm::u8vec4 bars[] = {{235, 235, 235, 255}, {235, 220, 40, 255}, {40, 210, 220, 255},
                                     {40, 200, 60, 255},   {210, 40, 200, 255}, {220, 40, 40, 255},
                                     {40, 40, 220, 255}};
  int w = picture_->Width(), h = picture_->Height();
  // At width 64 and frame 0, x = 9 gives 63 / 64 = 0 and x = 10 gives bar 1; each further frame
  // moves the bars one pixel left.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      picture_->Set(x, y, bars[((x + static_cast<int>(frame_)) * 7 / w) % 7]);
  picture_->MarkChanged();
}

void VideoPlayer::Update() {
  Advance(Time::UnscaledDeltaTime());
}

}  // namespace zen
