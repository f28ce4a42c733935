#include "engine/physics/ClothSolver.h"

#include <algorithm>
#include <cmath>

namespace zen {

namespace {

// The point of triangle (a, b, c) nearest to p, as barycentric weights; `inside` when it is
// p's projection onto the triangle's plane (not on an edge or corner).
struct Nearest {
  glm::vec3 weights;
  bool inside;
};

Nearest NearestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                          const glm::vec3& c) {
  const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return {{1, 0, 0}, false};
  const glm::vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return {{0, 1, 0}, false};
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) {
    const float v = d1 / (d1 - d3);
    return {{1 - v, v, 0}, false};
  }
  const glm::vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return {{0, 0, 1}, false};
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) {
    const float w = d2 / (d2 - d6);
    return {{1 - w, 0, w}, false};
  }
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
    const float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
    return {{0, 1 - w, w}, false};
  }
  const float denom = 1.0f / (va + vb + vc);
  const float v = vb * denom, w = vc * denom;
  return {{1 - v - w, v, w}, true};
}

// Parameter in [0, 1] of the point of segment (a, b) nearest to p.
float NearestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  if (len2 < 1e-12f) return 0.0f;
  return std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

}  // namespace

bool ClothSolver::Build(int columns, int rows, std::span<const glm::vec3> positions, float slack) {
  columns_ = rows_ = 0;
  bendStart_ = 0;
  pos_.clear();
  prev_.clear();
  anchor_.clear();
  invMass_.clear();
  pinned_.clear();
  constraints_.clear();
  triangles_.clear();
  if (columns < 2 || rows < 2 || positions.size() != static_cast<size_t>(columns) * rows)
    return false;
  columns_ = columns;
  rows_ = rows;
  pos_.assign(positions.begin(), positions.end());
  prev_ = pos_;
  anchor_ = pos_;
  invMass_.assign(pos_.size(), 1.0f);

  const float stretch = 1.0f + std::max(slack, 0.0f);
  auto link = [&](int c0, int r0, int c1, int r1) {
    uint32_t i = static_cast<uint32_t>(Index(c0, r0)), j = static_cast<uint32_t>(Index(c1, r1));
    constraints_.push_back({i, j, glm::length(pos_[j] - pos_[i]) * stretch});
  };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      if (c + 1 < columns) link(c, r, c + 1, r);
      if (r + 1 < rows) link(c, r, c, r + 1);
    }
  bendStart_ = constraints_.size();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      if (c + 2 < columns) link(c, r, c + 2, r);
      if (r + 2 < rows) link(c, r, c, r + 2);
    }
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < columns; ++c) {
      uint32_t a = static_cast<uint32_t>(Index(c, r)), b = a + 1;
      uint32_t d = a + static_cast<uint32_t>(columns), e = d + 1;
      triangles_.insert(triangles_.end(), {a, e, b, a, d, e});
    }
  return true;
}

void ClothSolver::Reset(std::span<const glm::vec3> positions) {
  if (positions.size() != pos_.size()) return;
  std::copy(positions.begin(), positions.end(), pos_.begin());
  std::copy(positions.begin(), positions.end(), prev_.begin());
  std::copy(positions.begin(), positions.end(), anchor_.begin());
}

void ClothSolver::SetAnchors(std::span<const glm::vec3> anchors) {
  if (anchors.size() != anchor_.size()) return;
  std::copy(anchors.begin(), anchors.end(), anchor_.begin());
}

void ClothSolver::Pin(int index, bool pinned) {
  if (index < 0 || index >= Count() || IsPinned(index) == pinned) return;
  invMass_[index] = pinned ? 0.0f : 1.0f;
  if (pinned)
    pinned_.push_back(index);
  else
    pinned_.erase(std::find(pinned_.begin(), pinned_.end(), index));
}

void ClothSolver::PlacePinned(int index, const glm::vec3& p) {
  prev_[index] = pos_[index];
  pos_[index] = p;
}

void ClothSolver::Step(float dt, const glm::vec3& gravity, std::span<const ClothShape> shapes) {
  if (dt <= 0.0f || pos_.empty()) return;
  const float keep = 1.0f / (1.0f + std::max(damping, 0.0f) * dt);
  const float dt2 = dt * dt;
  const float pull = std::max(shapeStiffness, 0.0f);
  for (size_t i = 0; i < pos_.size(); ++i) {
    if (invMass_[i] == 0.0f) continue;
    const glm::vec3 velocity = (pos_[i] - prev_[i]) * keep;
    const glm::vec3 accel = gravity + (anchor_[i] - pos_[i]) * pull;
    prev_[i] = pos_[i];
    pos_[i] += velocity + accel * dt2;
  }
  // A shape whose sweep stays clear of the whole sheet touches none of its triangles: most
  // steps the ball is far from the net, and the test of every triangle is skipped. The box
  // around the sheet needs working out again only after a collision moved particles: links
  // that only pull (no push against compression or bending) move both ends towards each
  // other, so the sheet stays inside the box it had (the box may be a little larger than
  // needed; each triangle is tested against the shape's box again).
  const bool linksOnlyPull = stretchStiffness <= 1.0f && compressionStiffness <= 0.0f &&
                             (bendStiffness <= 0.0f || bendStart_ == constraints_.size());
  bool boundsKnown = false;
  glm::vec3 sheetMin(0.0f), sheetMax(0.0f);
  // Collisions come last in each round, so the sheet ends the step outside every shape
  // (stretched, where a shape pushes it far).
  for (int k = 0; k < std::max(iterations, 1); ++k) {
    SolveConstraints();
    if (!linksOnlyPull) boundsKnown = false;
    for (const ClothShape& s : shapes) {
      if (!boundsKnown) {
        // Widened a little against rounding in the links' moves: a larger box only tests
        // more triangles.
        Bounds(sheetMin, sheetMax);
        sheetMin -= glm::vec3(1e-4f);
        sheetMax += glm::vec3(1e-4f);
        boundsKnown = true;
      }
      const float reach = std::max(s.ra, s.rb) + thickness;
      const glm::vec3 lo = glm::min(glm::min(s.a, s.b), glm::min(s.prevA, s.prevB)) - reach;
      const glm::vec3 hi = glm::max(glm::max(s.a, s.b), glm::max(s.prevA, s.prevB)) + reach;
      if (glm::any(glm::lessThan(sheetMax, lo)) || glm::any(glm::greaterThan(sheetMin, hi)))
        continue;
      Collide(s);
      boundsKnown = false;  // it may have moved particles
    }
  }
  float most = 0.0f;
  for (size_t i = 0; i < pos_.size(); ++i) {
    const glm::vec3 d = pos_[i] - prev_[i];
    most = std::max(most, glm::dot(d, d));
  }
  lastMotion_ = std::sqrt(most);
}

void ClothSolver::Bounds(glm::vec3& min, glm::vec3& max) const {
  min = max = pos_.empty() ? glm::vec3(0.0f) : pos_[0];
  for (const glm::vec3& p : pos_) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
}

void ClothSolver::SolveConstraints() {
  for (size_t n = 0; n < bendStart_; ++n)
    Solve(constraints_[n], stretchStiffness, compressionStiffness);
  if (bendStiffness > 0.0f)
    for (size_t n = bendStart_; n < constraints_.size(); ++n)
      Solve(constraints_[n], bendStiffness, bendStiffness);
}

void ClothSolver::Solve(const Constraint& c, float stretch, float compress) {
  const float wi = invMass_[c.i], wj = invMass_[c.j];
  const float w = wi + wj;
  if (w == 0.0f) return;
  const glm::vec3 d = pos_[c.j] - pos_[c.i];
  const float len = glm::length(d);
  if (len < 1e-9f) return;
  const float k = len > c.rest ? stretch : compress;
  if (k == 0.0f) return;
  const glm::vec3 corr = d * ((len - c.rest) / (len * w) * k);
  pos_[c.i] += corr * wi;
  pos_[c.j] -= corr * wj;
}

void ClothSolver::Collide(const ClothShape& s) {
  const float reach = std::max(s.ra, s.rb) + thickness;
  // Everything the shape swept this step, widened by its reach.
  const glm::vec3 lo = glm::min(glm::min(s.a, s.b), glm::min(s.prevA, s.prevB)) - reach;
  const glm::vec3 hi = glm::max(glm::max(s.a, s.b), glm::max(s.prevA, s.prevB)) + reach;
  const bool capsule = s.a != s.b;

  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const uint32_t i0 = triangles_[t], i1 = triangles_[t + 1], i2 = triangles_[t + 2];
    const glm::vec3 &p0 = pos_[i0], &p1 = pos_[i1], &p2 = pos_[i2];
    const glm::vec3 tmin = glm::min(p0, glm::min(p1, p2));
    const glm::vec3 tmax = glm::max(p0, glm::max(p1, p2));
    if (glm::any(glm::lessThan(tmax, lo)) || glm::any(glm::greaterThan(tmin, hi))) continue;

    // The sphere of the shape that comes nearest to this triangle.
    float u = 0.0f;
    if (capsule) {
      u = NearestOnSegment((p0 + p1 + p2) / 3.0f, s.a, s.b);
      glm::vec3 c = glm::mix(s.a, s.b, u);
      Nearest n = NearestOnTriangle(c, p0, p1, p2);
      u = NearestOnSegment(n.weights.x * p0 + n.weights.y * p1 + n.weights.z * p2, s.a, s.b);
    }
    const glm::vec3 centre = glm::mix(s.a, s.b, u);
    const glm::vec3 before = glm::mix(s.prevA, s.prevB, u);
    const float radius = glm::mix(s.ra, s.rb, u) + thickness;

    glm::vec3 normal = glm::cross(p1 - p0, p2 - p0);
    const float area2 = glm::length(normal);
    if (area2 < 1e-12f) continue;
    normal /= area2;
    // The side the shape was on at the start of the step, against the sheet as it was then.
    const glm::vec3 &q0 = prev_[i0], &q1 = prev_[i1], &q2 = prev_[i2];
    float was = glm::dot(before - q0, glm::cross(q1 - q0, q2 - q0));
    if (std::fabs(was) < 1e-12f) was = glm::dot(centre - p0, normal);
    const glm::vec3 side = was >= 0.0f ? normal : -normal;

    const Nearest n = NearestOnTriangle(centre, p0, p1, p2);
    const glm::vec3 point = n.weights.x * p0 + n.weights.y * p1 + n.weights.z * p2;
    glm::vec3 move;
    if (glm::dot(centre - p0, side) >= 0.0f) {
      // Still on its side: push the nearest point out to the surface.
      const glm::vec3 d = centre - point;
      const float dist2 = glm::dot(d, d);
      if (dist2 >= radius * radius) continue;
      const float dist = std::sqrt(dist2);
      const glm::vec3 away = dist > 1e-6f ? d / dist : side;
      move = (centre - away * radius) - point;
    } else {
      // Crossed the sheet through this triangle: carry the sheet back past the shape.
      if (!n.inside) continue;
      move = (centre - side * radius) - point;
    }

    const glm::vec3 w(n.weights.x * invMass_[i0], n.weights.y * invMass_[i1],
                      n.weights.z * invMass_[i2]);
    const float denom = glm::dot(w, n.weights);
    if (denom < 1e-6f) continue;
    // Moving the touched point by `move` moves each corner by its share; where the point lies
    // by pinned corners the free one would be flung far out (a point a tenth of the way from a
    // free corner asks ten times the move of it), so no corner moves more than kMaxGain times
    // the move in one pass: the shape then sinks a little into the sheet by a pinned edge.
    const float gain = std::max({w.x, w.y, w.z}) / denom;
    const float scale = gain > kMaxGain ? kMaxGain / gain : 1.0f;
    pos_[i0] += move * (w.x / denom * scale);
    pos_[i1] += move * (w.y / denom * scale);
    pos_[i2] += move * (w.z / denom * scale);
  }
}

}  // namespace zen
