#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class Scene;

// The scenes of the game in build order. Index 0 is the first scene. A scene is a builder
// that fills an empty scene with its objects.
class BuildList {
 public:
  using Builder = std::function<void(Scene&)>;

  void Add(std::string name, Builder builder);
  // Another name under which a scene can be loaded ("mainMenu" for "MainMenu").
  void AddAlias(std::string alias, std::string name);

  int Count() const { return static_cast<int>(entries_.size()); }
  // Build index of a scene by name or alias, or -1.
  int IndexOf(std::string_view name) const;
  const std::string& NameAt(int index) const { return entries_.at(index).name; }
  const Builder& BuilderAt(int index) const { return entries_.at(index).builder; }

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  std::vector<Entry> entries_;
  std::map<std::string, std::string, std::less<>> aliases_;
};

}  // namespace zen
