#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiLayout.h"

namespace zen {

class Material;
class Mesh;
class ParticleSystem;
class Scene;
class Texture;

// What one frame draws, gathered from the scene's components without touching the GPU:
// the camera and light, opaque meshes near to far by the nearest point of their bounds (so
// what is in front hides what is behind before it is shaded), the background (sky) after
// them, transparent ones far to near, blob shadows, particle billboards and the UI in drawing
// order. Its vectors keep their storage from frame to frame.
class DrawList {
 public:
  struct MeshItem {
    std::shared_ptr<Mesh> mesh;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    // Squared distance to the camera: from the nearest point of the world bounds for opaque
    // meshes (zero when the camera is inside them), from the origin for transparent ones.
    float depth = 0.0f;
    bool flatFaces = false;  // Mesh::HasFlatFaces
  };
  struct Shadow {
    glm::vec3 position{0.0f};  // on the ground
    float radius = 0.5f;
    float alpha = 0.4f;
  };
  struct ParticleVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  struct ParticleBatch {
    const ParticleSystem* system = nullptr;
    size_t firstVertex = 0, vertexCount = 0;
    bool additive = false;
    const Texture* texture = nullptr;
  };

  // Height of the ground that blob shadows lie on.
  float groundHeight = 0.0f;

  void Build(Scene& scene);

  bool hasCamera = false;
  glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec4 clearColor{0.45f, 0.7f, 0.95f, 1.0f};
  glm::vec3 lightDirection{0.3f, -0.8f, 0.5f};
  glm::vec3 lightColor{1.0f};
  glm::vec3 ambient{0.45f, 0.48f, 0.55f};

  std::vector<MeshItem> opaque;
  std::vector<MeshItem> background;
  std::vector<MeshItem> transparent;
  std::vector<Shadow> shadows;
  std::vector<ParticleVertex> particleVertices;  // six per particle (two triangles)
  std::vector<ParticleBatch> particleBatches;
  std::vector<UiLayout::Element> ui;

  // A hash of everything this list draws (camera, light, each item's mesh, material and
  // placement, shadows, UI boxes, colours, pictures and texts): two lists with the same
  // fingerprint draw the same picture. Particles change every frame and always differ.
  uint64_t Fingerprint() const;
  // The part of the fingerprint that concerns the whole picture: the camera, the light, the
  // clear colour, and the particles (which move every frame and so always differ).
  uint64_t FrameKey() const;
  // Hashes of how one piece looks, wherever it is drawn (with FrameKey, the fingerprint).
  // `steady`: without what a material in ambient motion animates by itself (its textures'
  // offsets and its floats: a scrolling advert, a shine), so frames that differ only by that
  // motion have the same steady look.
  static uint64_t LookOf(const MeshItem& item, bool steady = false);
  static uint64_t LookOf(const Shadow& shadow);
  static uint64_t LookOf(const UiLayout::Element& element, bool steady = false);
  // The screen box (device pixels of a `screen`-sized picture, origin bottom-left) that a
  // local box placed by `model` covers through this frame's camera: of its part inside the
  // view, in front of the near plane (`farPlane`: of the eye, for a mesh drawn on the far
  // plane) and within the screen's edges; inside out when no part is. False when the
  // placement is not finite.
  bool ScreenBoxOf(const glm::vec3& localMin, const glm::vec3& localMax, const glm::mat4& model,
                   glm::vec2 screen, UiLayout::Box& box, bool farPlane = false) const;
  // Device pixels that one unit of a local box placed by `model` spans on a `screenHeight`
  // pixels high picture at most, where it is nearest the camera (at the least view depth of
  // its corners); zero when a corner is at or behind the eye, where it may span any.
  float PixelsPerUnit(const glm::vec3& localMin, const glm::vec3& localMax, const glm::mat4& model,
                      float screenHeight) const;
  // The world box a blob shadow's disc covers.
  static void ShadowBounds(const Shadow& shadow, glm::vec3& min, glm::vec3& max);

  size_t ItemCount() const { return opaque.size() + background.size() + transparent.size(); }

  // Squared distance from a point to the nearest point of a box given in local space and
  // placed by `model`; zero inside it.
  static float NearestSquaredDistance(const glm::vec3& point, const glm::vec3& localMin,
                                      const glm::vec3& localMax, const glm::mat4& model);
};

}  // namespace zen
