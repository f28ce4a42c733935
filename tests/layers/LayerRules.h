#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zenlayers {

// What one folder may include from the rest of the tree, as its README says it in a line
// "May depend on: ..." (a paragraph: it may wrap). Backticked names ending in '/' are the
// folders it may use, named from the folder that holds it (siblings: `engine/` at the top,
// `core/` inside engine/); "nothing" and "everything" stand alone. Any other words (a
// library, the built executable) are for the reader.
//
// A README may also set rules for its own sub-folders, one a line:
//   - `scene/` may depend on: `core/`.
// Those sub-folders are then checked against each other as the top-level folders are, and
// once a README sets one such rule, each of its sub-folders that holds sources needs one.
struct LayerRule {
  std::filesystem::path folder;  // relative to the tree's root, e.g. "engine/core"
  std::filesystem::path readme;  // where the rule was read, relative to the root
  bool everything = false;
  std::vector<std::filesystem::path> allowed;  // relative to the root
};

class LayerRules {
 public:
  // Reads every README.md of the top-level folders under `root`. Throws std::runtime_error
  // naming the README when a rule names neither a folder nor "nothing" nor "everything".
  static LayerRules Read(const std::filesystem::path& root);

  // The rules whose folder holds `file` (a path relative to the root), outermost first.
  std::vector<const LayerRule*> Governing(const std::filesystem::path& file) const;
  const LayerRule* Find(const std::filesystem::path& folder) const;
  // Whether the README of the top-level folder `top` sets rules for its sub-folders.
  bool RulesSubFolders(const std::filesystem::path& top) const;

  // Parses the text after "may depend on:"; nullopt when it says nothing the check can use.
  static std::optional<LayerRule> Parse(const std::string& text,
                                        const std::filesystem::path& siblingsFolder);
  // Whether `path` is `folder` or lies inside it (both relative to the root).
  static bool Holds(const std::filesystem::path& folder, const std::filesystem::path& path);

 private:
  std::map<std::filesystem::path, LayerRule> rules_;
};

}  // namespace zenlayers
