#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zen {

void FrameDamage::Begin(uint64_t frameKey, glm::ivec2 screen) {
  key_ = frameKey;
  screen_ = screen;
  groups_ = 0;
  NextGroup();
}

void FrameDamage::NextGroup() {
  if (now_.size() <= groups_) now_.emplace_back();
  now_[groups_].clear();
  ++groups_;
}

void FrameDamage::Add(uint64_t look, const UiLayout::Box& box, uint64_t steadyLook,
                      const UiLayout::Box& motion) {
  now_[groups_ - 1].push_back({look, box, false, steadyLook, motion});
}

void FrameDamage::AddEverywhere(uint64_t look) {
  now_[groups_ - 1].push_back({look, {}, true, look, {}});
}

const std::vector<FrameDamage::Rect>& FrameDamage::End() {
  rects_.clear();
  onlyAmbient_ = true;
  whole_ = !known_ || key_ != beforeKey_ || screen_ != beforeScreen_ || groups_ != before_.size();
  if (!whole_) {
    for (size_t g = 0; g < groups_ && !whole_; ++g) Compare(before_[g], now_[g]);
    if (!whole_) Merge();
  }
  if (whole_) {
    onlyAmbient_ = false;
    rects_.clear();
    rects_.push_back({0, 0, screen_.x, screen_.y});
  }
  // This frame is the one kept for the next comparison.
  before_.resize(groups_);
  for (size_t g = 0; g < groups_; ++g) before_[g].swap(now_[g]);
  beforeKey_ = key_;
  beforeScreen_ = screen_;
  known_ = true;
  return rects_;
}

void FrameDamage::Compare(const Group& before, const Group& now) {
  if (before.size() == now.size()) {
    // Piece by piece: a changed one damages where it was and where it is.
    for (size_t i = 0; i < now.size(); ++i)
      if (!before[i].Same(now[i])) {
        const bool inPlace = before[i].box.min == now[i].box.min &&
                             before[i].box.max == now[i].box.max && !now[i].everywhere;
        if (inPlace && before[i].steadyLook == now[i].steadyLook) {
          // Only its own motion: where that showed and where it shows.
          Damage(before[i], before[i].motion);
          Damage(now[i], now[i].motion);
          continue;
        }
        onlyAmbient_ = false;
        Damage(before[i]);
        Damage(now[i]);
      }
    return;
  }
  // Pieces came or went: the run between the common start and the common end changed.
  const size_t shorter = std::min(before.size(), now.size());
  size_t head = 0;
  while (head < shorter && before[head].Same(now[head])) ++head;
  size_t tail = 0;
  while (tail < shorter - head && before[before.size() - 1 - tail].Same(now[now.size() - 1 - tail]))
    ++tail;
  onlyAmbient_ = false;
  for (size_t i = head; i < before.size() - tail; ++i) Damage(before[i]);
  for (size_t i = head; i < now.size() - tail; ++i) Damage(now[i]);
}

void FrameDamage::Damage(const Piece& piece, const UiLayout::Box& b) {
  if (piece.everywhere) {
    whole_ = true;
    return;
  }
  // An empty box drew nothing; one with a NaN in it could have drawn anywhere.
  if (!(b.min.x <= b.max.x) || !(b.min.y <= b.max.y)) {
    if (std::isnan(b.min.x) || std::isnan(b.min.y) || std::isnan(b.max.x) || std::isnan(b.max.y))
      whole_ = true;
    return;
  }
  const float far = 1e6f;  // keeps the casts below in range
  const int x0 = std::max(0, static_cast<int>(std::floor(std::max(b.min.x, -far))) - kMargin);
  const int y0 = std::max(0, static_cast<int>(std::floor(std::max(b.min.y, -far))) - kMargin);
  const int x1 = std::min(screen_.x, static_cast<int>(std::ceil(std::min(b.max.x, far))) + kMargin);
  const int y1 = std::min(screen_.y, static_cast<int>(std::ceil(std::min(b.max.y, far))) + kMargin);
  if (x1 <= x0 || y1 <= y0) return;  // off the screen
  rects_.push_back({x0, y0, x1 - x0, y1 - y0});
}

void FrameDamage::Merge() {
  auto overlap = [](const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
           b.y <= a.y + a.height;
  };
  auto unite = [](const Rect& a, const Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return Rect{x0, y0, x1 - x0, y1 - y0};
  };
  // Rectangles that touch become one, until none touch.
  auto joinTouching = [&] {
    for (bool merged = true; merged;) {
      merged = false;
      for (size_t i = 0; i < rects_.size() && !merged; ++i)
        for (size_t j = i + 1; j < rects_.size() && !merged; ++j)
          if (overlap(rects_[i], rects_[j])) {
            rects_[i] = unite(rects_[i], rects_[j]);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
            merged = true;
          }
    }
  };
  joinTouching();
  // Too many: join the two whose joint box wastes the fewest pixels, until few enough (a
  // strip of boards and two shining buttons far apart stay three, not the box round them).
  while (rects_.size() > kMaxRects) {
    size_t bestI = 0, bestJ = 1;
    long long bestWaste = std::numeric_limits<long long>::max();
    for (size_t i = 0; i < rects_.size(); ++i)
      for (size_t j = i + 1; j < rects_.size(); ++j) {
        const long long waste =
            unite(rects_[i], rects_[j]).Area() - rects_[i].Area() - rects_[j].Area();
        if (waste < bestWaste) {
          bestWaste = waste;
          bestI = i;
          bestJ = j;
        }
      }
    rects_[bestI] = unite(rects_[bestI], rects_[bestJ]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestJ));
    joinTouching();  // the joint box may reach others
  }
  long long area = 0;
  for (const Rect& r : rects_) area += r.Area();
  if (area > kWholeShare * static_cast<double>(screen_.x) * screen_.y) whole_ = true;
}

}  // namespace zen
