#pragma once
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Mesh.h"

namespace zentoro {

// Assembles one vertex-coloured mesh from placed, coloured parts, so a figure or a prop is
// a single draw.
class MeshBuilder {
 public:
  MeshBuilder() : mesh_(std::make_shared<zen::Mesh>()) {}

  MeshBuilder& Add(const zen::Mesh& part, glm::vec4 color, glm::vec3 at,
                   glm::quat rotation = glm::quat(1, 0, 0, 0), glm::vec3 scale = glm::vec3(1));
  std::shared_ptr<zen::Mesh> Done() { return mesh_; }

  static glm::vec4 Rgb(int r, int g, int b) { return glm::vec4(r, g, b, 255) / 255.0f; }

 private:
  std::shared_ptr<zen::Mesh> mesh_;
};

}  // namespace zentoro
