#pragma once
#include <functional>
#include <memory>
#include <string>

namespace zen {

class SceneObject;
class Scene;

// A named factory of a fresh object tree. The builder fills the root object (already named
// after the template) with children and components; spawning makes the tree live.
class Template {
 public:
  using Builder = std::function<void(SceneObject& root)>;
  Template(std::string name, Builder builder)
      : name_(std::move(name)), builder_(std::move(builder)) {}

  const std::string& Name() const { return name_; }
  // Builds the tree in `scene` without making it live.
  SceneObject& Build(Scene& scene) const;

 private:
  std::string name_;
  Builder builder_;
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef MakeTemplate(std::string name, Template::Builder builder) {
  return std::make_shared<const Template>(std::move(name), std::move(builder));
}

}  // namespace zen
