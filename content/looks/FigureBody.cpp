/*
 * Turns a kind and a role into a list of coloured capsules, boxes and spheres that make up a
 * person. WallStyle holds colours, build and oddities for the eight kinds, and KeeperStyle copies
 * one of them and changes its clothes. Build passes the style through Legs, Torso, HeadOf and
 * Arms, which append to one Assembly, and Arms also reports where the right hand is. Of builds
 * both roles of every kind on its first call and afterwards only looks them up. Left and right
 * come from loops over side -1 and +1, so most measures are written once and mirrored through x.
 */
#include "content/looks/FigureBody.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zentoro {

namespace {

using Shape = FigurePart::Shape;
using Role = FigureBody::Role;

glm::vec4 FigureRgb(int r, int g, int b) {
  return glm::vec4(r, g, b, 255) / 255.0f;
}

// Paired parts pass side * degrees, which tilts the left and right ones as mirror images.
glm::quat AboutZ(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

enum class Head { Hair, Bald, Alien, Afro, Long };

// How one kind dresses and how it is built. Sizes in metres.
struct Style {
  // These nine have no default value. Every other kind starts as a copy of kind 0, so a colour
  // added here has to be set there at least.
  glm::vec4 skin, shirt, sleeve, forearm, shorts, thigh, sock, boot, hair;
  glm::vec4 stripe{0.0f};  // the hive's second stripe, the suit's tie
  glm::vec4 glove = FigureRgb(250, 250, 250);
  glm::vec4 shades = FigureRgb(15, 15, 20);
  float shoulder = 0.2f;  // half the distance between the shoulder joints
  float arm = 0.05f;      // radius of the upper arm
  float thighRadius = 0.072f;
  float chest = 0.38f;  // width of the chest; the waist is narrower on a broad build
  Head head = Head::Hair;
  bool stripes = false, bikini = false, suit = false, sunglasses = false, horns = false,
       tail = false, antennae = false, wings = false, flares = false, hat = false, collar = false;
};

const Style& WallStyle(int kind) {
  static const std::array<Style, FigureBody::kKinds> styles = [] {
    std::array<Style, FigureBody::kKinds> s;
    // Default: a red kit with white shorts.
    Style& d = s[0];
    // Kind 0 must be complete before the blocks below, since they copy it and then override what
    // differs.
    d.skin = FigureRgb(236, 188, 150);
    d.shirt = d.sleeve = FigureRgb(214, 40, 40);
    d.forearm = d.skin;
    d.shorts = FigureRgb(245, 245, 245);
    d.thigh = d.skin;
    d.sock = FigureRgb(214, 40, 40);
    d.boot = FigureRgb(25, 25, 25);
    d.hair = FigureRgb(70, 45, 25);
    // Alien: green, a tall head with big black eyes and antennae, a purple one-piece.
    Style& a = s[1];
    // The copy comes first in each block; placed later it would wipe out the kind's own settings.
    a = d;
    a.skin = FigureRgb(130, 225, 95);
    // Thighs of the same colour as the shorts mean long trousers, and KeeperStyle tests for
    // exactly that equality.
    a.shirt = a.sleeve = a.forearm = a.shorts = a.thigh = a.sock = FigureRgb(95, 60, 170);
    a.boot = FigureRgb(200, 200, 215);
    a.head = Head::Alien;
    a.antennae = true;
    a.arm = 0.043f;
    a.shoulder = 0.19f;
    a.chest = 0.35f;
    // Body builder: bald, shades, a white vest over huge bare arms and shoulders.
    Style& b = s[2];
    b = d;
    b.skin = FigureRgb(200, 135, 90);
    b.shirt = FigureRgb(250, 250, 250);
    b.sleeve = b.forearm = b.thigh = b.skin;
    b.shorts = FigureRgb(30, 60, 170);
    b.sock = FigureRgb(250, 250, 250);
    b.head = Head::Bald;
    b.sunglasses = true;
    b.shoulder = 0.29f;
    b.arm = 0.072f;
    b.thighRadius = 0.085f;
    b.chest = 0.58f;
    // The hive: yellow and black stripes, black tights, a yellow hood, antennae and wings.
    Style& h = s[3];
    h = d;
    h.shirt = FigureRgb(250, 200, 20);
    h.stripe = FigureRgb(25, 25, 25);
    h.sleeve = h.forearm = h.shorts = h.thigh = FigureRgb(25, 25, 25);
    h.sock = FigureRgb(250, 200, 20);
    h.hair = FigureRgb(250, 200, 20);
    h.stripes = h.antennae = h.wings = true;
    // Disco: a big afro, gold shades, a magenta shirt with a wide collar, white flares.
    Style& o = s[4];
    o = d;
    o.skin = FigureRgb(150, 100, 70);
    o.shirt = o.sleeve = o.forearm = FigureRgb(235, 50, 190);
    o.shorts = o.thigh = o.sock = FigureRgb(250, 250, 250);
    o.boot = FigureRgb(240, 195, 50);
    o.hair = FigureRgb(40, 25, 20);
    o.head = Head::Afro;
    o.sunglasses = o.collar = o.flares = true;
    o.shades = FigureRgb(250, 200, 40);
    // Devil: red skin, horns, a tail and a black kit.
    Style& v = s[5];
    v = d;
    v.skin = v.forearm = v.thigh = FigureRgb(215, 45, 35);
    v.shirt = v.sleeve = v.shorts = v.sock = FigureRgb(30, 15, 15);
    v.hair = FigureRgb(20, 10, 10);
    v.horns = v.tail = true;
    // Suit guy: a dark suit, white shirt and red tie, shades and a bowler hat.
    Style& g = s[6];
    g = d;
    g.shirt = g.sleeve = g.forearm = g.shorts = g.thigh = g.sock = FigureRgb(28, 30, 38);
    g.boot = FigureRgb(10, 10, 10);
    g.hair = FigureRgb(60, 60, 65);
    g.stripe = FigureRgb(210, 25, 35);
    g.suit = g.sunglasses = g.hat = true;
    // Bikini girl: a pink bikini, long blonde hair, white trainers.
    Style& k = s[7];
    k = d;
    k.skin = FigureRgb(240, 196, 160);
    k.shirt = k.shorts = FigureRgb(255, 90, 160);
    k.sleeve = k.forearm = k.thigh = k.sock = k.skin;
    k.boot = FigureRgb(250, 250, 250);
    k.hair = FigureRgb(250, 215, 100);
    k.head = Head::Long;
    k.bikini = true;
    k.shoulder = 0.17f;
    k.chest = 0.32f;
    k.arm = 0.042f;
    k.thighRadius = 0.066f;
    return s;
  }();
  // Out-of-range kinds take the nearest end: -1 gives kind 0 and 12 gives kind 7. The table is
  // static, so the reference stays valid.
  return styles[std::clamp(kind, 0, FigureBody::kKinds - 1)];
}

// The keeper of a kind keeps its head, build and oddities and wears a jersey that stands out
// from his wall, with gloves.
Style KeeperStyle(int kind) {
  struct Jersey {
    glm::vec4 shirt, shorts;
  };
  // In the same order as the kinds in WallStyle, as both tables are read with one index.
  static const std::array<Jersey, FigureBody::kKinds> jerseys = {{
      {FigureRgb(40, 200, 90), FigureRgb(20, 20, 30)},
      {FigureRgb(250, 140, 20), FigureRgb(250, 140, 20)},
      {FigureRgb(250, 215, 30), FigureRgb(20, 20, 30)},
      {FigureRgb(40, 190, 230), FigureRgb(25, 25, 25)},
      {FigureRgb(170, 240, 50), FigureRgb(250, 250, 250)},
      {FigureRgb(140, 60, 210), FigureRgb(20, 20, 30)},
      {FigureRgb(235, 235, 235), FigureRgb(235, 235, 235)},
      {FigureRgb(30, 200, 190), FigureRgb(30, 200, 190)},
  }};
  // Clamped here as well as in WallStyle, because the jersey table is indexed directly.
  kind = std::clamp(kind, 0, FigureBody::kKinds - 1);
  Style s = WallStyle(kind);
  const Jersey& j = jerseys[kind];
  s.shirt = j.shirt;
  // The bikini kind and the body builder (2) keep bare arms; their sleeve and forearm stay
  // skin-coloured.
  if (!s.bikini && kind != 2) s.sleeve = s.forearm = j.shirt;  // long sleeves
  // For kind 1 thigh and shorts are the same purple, so the thighs turn orange with the new
  // shorts. For kind 0 the thigh is skin and stays bare.
  if (s.thigh == WallStyle(kind).shorts) s.thigh = j.shorts;   // trousers stay trousers
  s.shorts = j.shorts;
  if (!s.bikini) s.sock = j.shirt;
  if (s.suit) s.stripe = FigureRgb(20, 20, 25);
  return s;
}

// Collects the parts in the order they are added. `solid` decides whether a part also stops the
// ball, and Blob has no such choice because its radii may differ.
class Assembly {
 public:
  std::vector<FigurePart> parts;

  // A capsule whose cap centres are the joints `a` and `b`.
  void Limb(glm::vec3 a, glm::vec3 b, float radius, glm::vec4 colour, bool solid) {
    // The caps reach one radius beyond each joint, so the height is the distance plus two radii.
    // The shin from 0.13 to 0.5 with radius 0.058 is 0.486 high and spans 0.072 to 0.558.
    const glm::vec3 d = b - a;
    parts.push_back({Shape::Capsule, (a + b) * 0.5f, FigureBody::AlongY(d),
                     glm::vec3(radius, glm::length(d) + 2.0f * radius, 0.0f), colour, solid});
  }
  void Block(glm::vec3 centre, glm::vec3 size, glm::vec4 colour, bool solid,
             glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    parts.push_back({Shape::Box, centre, rotation, size, colour, solid});
  }
  void Ball(glm::vec3 centre, float radius, glm::vec4 colour, bool solid) {
    parts.push_back(
        {Shape::Sphere, centre, glm::quat(1, 0, 0, 0), glm::vec3(radius), colour, solid});
  }
  // Looks only: an ellipsoid.
  void Blob(glm::vec3 centre, glm::vec3 radii, glm::vec4 colour,
            glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    parts.push_back({Shape::Sphere, centre, rotation, radii, colour, false});
  }
};

void Legs(Assembly& f, const Style& s) {
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 0.12f;
    // Centred at half its height, so the sole rests on y = 0, and moved forward so that the toe
    // reaches z = 0.165 and the heel -0.095.
    f.Block({x, 0.045f, 0.035f}, {0.11f, 0.09f, 0.26f}, s.boot, true);
    f.Limb({x, 0.13f, 0}, {x, 0.5f, 0}, s.flares ? 0.068f : 0.058f, s.sock, true);
    if (s.flares) f.Blob({x, 0.15f, 0}, {0.1f, 0.07f, 0.1f}, s.sock);
    f.Limb({x, 0.52f, 0}, {x, 0.84f, 0}, s.thighRadius, s.thigh, true);
    // A slightly wider shell round the upper thigh. It is for looks only; the thigh beneath it
    // does the colliding.
    if (!s.bikini) f.Limb({x, 0.75f, 0}, {x, 0.88f, 0}, s.thighRadius + 0.012f, s.shorts, false);
  }
  // Leg spacing plus a leg's radius on either side, so the hip block ends flush with the shorts:
  // 0.24 + 2 * (0.072 + 0.012) = 0.408 for the default kind.
  const float hips = 0.24f + 2.0f * (s.thighRadius + (s.bikini ? 0.0f : 0.012f));
  f.Block({0, s.bikini ? 0.93f : 0.95f, 0}, {hips, s.bikini ? 0.12f : 0.16f, 0.21f}, s.shorts,
          true);
}

void Torso(Assembly& f, const Style& s) {
  // Bands from the waist (0.99 m) to the chest's top (1.5 m), widening to the chest.
  const int bands = s.stripes ? 4 : 2;
  const float bottom = 0.99f, top = 1.5f, band = (top - bottom) / bands;
  // A chest narrower than 0.36 gives a straight trunk. The body builder's 0.58 widens from 0.36,
  // and his two bands come out 0.415 and 0.525 wide.
  const float waist = std::min(s.chest, 0.36f);
  for (int i = 0; i < bands; ++i) {
    const float t = (i + 0.5f) / bands;
    const float width = waist + (s.chest - waist) * t;
    // Counted from the waist, the second and fourth bands take the stripe.
    glm::vec4 colour = s.stripes && i % 2 == 1 ? s.stripe : s.shirt;
    if (s.bikini) colour = s.skin;
    // The extra 2 mm makes neighbouring bands overlap, so no gap opens between them.
    f.Block({0, bottom + band * (i + 0.5f), 0}, {width, band + 0.002f, 0.23f}, colour, true);
  }
  f.Limb({-s.shoulder, 1.455f, 0}, {s.shoulder, 1.455f, 0}, s.arm * 1.5f, s.sleeve, true);
  if (s.bikini) {
    for (float side : {-1.0f, 1.0f})
      f.Blob({side * 0.065f, 1.36f, 0.105f}, {0.07f, 0.055f, 0.035f}, s.shirt);
    // A centimetre wider and 5 mm deeper than the trunk at its widest, so the strap stands out
    // from the skin instead of sharing its surface.
    f.Block({0, 1.36f, 0.0f}, {s.chest + 0.01f, 0.03f, 0.235f}, s.shirt, false);
  }
  if (s.suit) {
    // The trunk's front is at z = 0.115. The shirt panel ends at 0.121 and the tie at 0.127, so
    // each layer shows over the one behind it.
    f.Block({0, 1.37f, 0.117f}, {0.1f, 0.24f, 0.008f}, FigureRgb(250, 250, 250), false);
    f.Block({0, 1.34f, 0.123f}, {0.04f, 0.2f, 0.008f}, s.stripe, false);
  }
  if (s.collar)
    for (float side : {-1.0f, 1.0f})
      f.Blob({side * 0.075f, 1.52f, 0.085f}, {0.075f, 0.018f, 0.05f}, FigureRgb(250, 250, 250),
             AboutZ(side * 20.0f));
  if (s.wings)
    for (float side : {-1.0f, 1.0f})
      f.Blob({side * 0.15f, 1.36f, -0.16f}, {0.13f, 0.21f, 0.015f}, FigureRgb(225, 240, 255),
             AboutZ(side * 25.0f));
  if (s.tail) {
    // Both pieces of the tail share joint b, which closes the bend. The box at the end is turned
    // 45 degrees to stand on its corner like a spade.
    const glm::vec3 a(0, 0.93f, -0.1f), b(0, 0.7f, -0.32f), c(0, 0.84f, -0.46f);
    f.Limb(a, b, 0.018f, s.skin, false);
    f.Limb(b, c, 0.018f, s.skin, false);
    f.Block(c + glm::vec3(0, 0.03f, -0.01f), {0.015f, 0.06f, 0.06f}, s.skin, false,
            glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0)));
  }
}

void HeadOf(Assembly& f, const Style& s) {
  f.Limb({0, 1.49f, 0}, {0, 1.59f, 0}, 0.05f, s.skin, false);
  const glm::vec4 eye = FigureRgb(20, 20, 30);
  const glm::vec4 black = FigureRgb(20, 20, 20);
  float top = 1.83f;  // where antennae and horns start
  if (s.head == Head::Alien) {
    f.Limb({0, 1.7f, 0}, {0, 1.8f, 0}, 0.14f, s.skin, true);
    for (float side : {-1.0f, 1.0f})
      f.Blob({side * 0.055f, 1.745f, 0.113f}, {0.036f, 0.052f, 0.025f}, eye, AboutZ(side * -20));
    top = 1.93f;
  } else {
    f.Ball({0, 1.72f, 0}, 0.14f, s.skin, true);
    if (s.sunglasses)
      f.Block({0, 1.745f, 0.131f}, {0.21f, 0.055f, 0.022f}, s.shades, false);
    else
      for (float side : {-1.0f, 1.0f})
        f.Blob({side * 0.05f, 1.745f, 0.129f}, {0.022f, 0.022f, 0.014f}, eye);
  }
  switch (s.head) {
    case Head::Hair:
      f.Blob({0, 1.77f, -0.012f}, {0.147f, 0.105f, 0.151f}, s.hair);
      break;
    case Head::Afro:
      // The only hairdo that is solid: it raises the top of what the ball can hit from 1.86 to
      // 1.97.
      f.Ball({0, 1.79f, -0.02f}, 0.18f, s.hair, true);
      top = 1.95f;
      break;
    case Head::Long:
      f.Blob({0, 1.77f, -0.012f}, {0.149f, 0.107f, 0.153f}, s.hair);
      f.Block({0, 1.61f, -0.12f}, {0.26f, 0.3f, 0.05f}, s.hair, false);
      f.Ball({0.1f, 1.82f, 0.05f}, 0.03f, FigureRgb(255, 90, 160), false);  // a flower
      break;
    case Head::Bald:
    case Head::Alien:
      break;
  }
  if (s.horns)
    for (float side : {-1.0f, 1.0f})
      f.Limb({side * 0.065f, 1.81f, 0.02f}, {side * 0.12f, 1.93f, 0.03f}, 0.024f,
             FigureRgb(245, 235, 205), false);
  // The tail flag stands for the devil here, the one kind that sets it.
  if (s.tail) f.Blob({0, 1.61f, 0.118f}, {0.03f, 0.04f, 0.02f}, black);  // goatee
  if (s.antennae) {
    const glm::vec4 stalk = s.head == Head::Alien ? s.skin : black;
    const glm::vec4 tip = s.head == Head::Alien ? FigureRgb(250, 240, 60) : black;
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 end(side * 0.1f, top + 0.14f, 0.02f);
      // The stalk starts 0.02 below `top`, inside the head, so its root is hidden: 1.81 under a
      // crown of 1.86 for the hive, 1.91 under 1.94 for the alien.
      f.Limb({side * 0.045f, top - 0.02f, 0}, end, 0.012f, stalk, false);
      f.Ball(end, 0.03f, tip, false);
    }
  }
  if (s.hat) {
    f.Blob({0, 1.835f, 0}, {0.2f, 0.012f, 0.2f}, black);
    f.Blob({0, 1.86f, 0}, {0.143f, 0.09f, 0.147f}, black);
  }
}

// Shoulder, elbow and wrist in a chain, so each hand sits on its forearm.
glm::vec3 Arms(Assembly& f, const Style& s, Role role) {
  glm::vec3 rightHand(0.0f);
  const float handRadius = role == Role::Keeper ? 0.068f : 0.05f;
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 shoulder(side * s.shoulder, 1.45f, 0.0f);
    glm::vec3 elbow, wrist;
    if (role == Role::Keeper) {
      // Both poses are offsets from the shoulder's half width, so broad builds reach further out.
      // Only the wall player's wrists are fixed at 0.075, which brings the hands together in front
      // whatever the build.
      elbow = {side * (s.shoulder + 0.19f), 1.67f, 0.04f};
      wrist = {side * (s.shoulder + 0.3f), 1.92f, 0.06f};
    } else {
      elbow = {side * (s.shoulder + 0.035f), 1.16f, 0.06f};
      wrist = {side * 0.075f, 0.93f, 0.17f};
    }
    // The hand's centre lies 0.7 of its radius past the wrist, in line with the forearm, so the
    // ball overlaps the arm's end. Elbow and wrist differ in both poses, so the normalize has a
    // length to divide by.
    const glm::vec3 hand = wrist + glm::normalize(wrist - elbow) * (handRadius * 0.7f);
    f.Limb(shoulder, elbow, s.arm, s.sleeve, true);
    f.Limb(elbow, wrist, s.arm * 0.88f, s.forearm, true);
    f.Ball(hand, handRadius, role == Role::Keeper ? s.glove : s.skin, true);
    if (side > 0) rightHand = hand;
  }
  return rightHand;
}

FigureBody::Figure Build(const Style& s, Role role) {
  Assembly f;
  Legs(f, s);
  Torso(f, s);
  HeadOf(f, s);
  FigureBody::Figure figure;
  figure.rightHand = Arms(f, s, role);
  // Must match handRadius in Arms, which sizes the hand that is drawn and collided with.
  figure.handRadius = role == Role::Keeper ? 0.068f : 0.05f;
  // Moved out last, as Arms still appends to the list.
  figure.parts = std::move(f.parts);
  return figure;
}

}  // namespace

const FigureBody::Figure& FigureBody::Of(int kind, Role role) {
  // All 16 figures are built on the first call and never changed, so callers may hold on to the
  // reference.
  static const auto figures = [] {
    std::array<std::array<Figure, 2>, kKinds> all;
    for (int k = 0; k < kKinds; ++k) {
      all[k][0] = Build(WallStyle(k), Role::Wall);
      all[k][1] = Build(KeeperStyle(k), Role::Keeper);
    }
    return all;
  }();
  return figures[std::clamp(kind, 0, kKinds - 1)][role == Role::Keeper ? 1 : 0];
}

glm::quat FigureBody::AlongY(const glm::vec3& direction) {
  const glm::vec3 y(0, 1, 0);
  const float length = glm::length(direction);
  // A zero direction has no angle, so it gets no rotation; a limb whose joints coincide is then an
  // upright capsule.
  if (length <= 0.0f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 d = direction / length;
  const float c = glm::dot(y, d);
  // Straight down, the cross product below shrinks to nothing and gives no axis, so a half turn
  // about x is used. This covers directions within about 0.8 degrees of down.
  if (c < -0.9999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1, 0, 0));
  const glm::vec3 axis = glm::cross(y, d);
  // Already along y: the axis has no length and normalizing it would divide by zero.
  if (glm::length(axis) < 1e-6f) return glm::quat(1, 0, 0, 0);
  // Rounding can push c just past 1, where acos gives NaN, hence the clamp. For direction (1, 0,
  // 0), c is 0 and the axis is -z, and a quarter turn about it carries y onto x.
  return glm::angleAxis(std::acos(std::clamp(c, -1.0f, 1.0f)), glm::normalize(axis));
}

}  // namespace zentoro
