#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "layers/LayerRules.h"

namespace zenlayers {

// One include that its folder's README does not allow, or a folder with sources and no rule.
struct Breach {
  std::filesystem::path file;  // relative to the root
  int line = 0;
  std::string include;  // as written
  std::string reason;
};

// Walks every C++ source of the tree and checks each include that resolves to a file of the
// tree (as the compiler finds it: beside the including file, from the root, and for tests/
// from tests/) against the rules of every folder that holds the including file. Includes of
// the system and of libraries resolve to nothing here and are not checked. Top-level folders
// that hold sources must have a rule, so a new folder cannot slip past.
class LayerCheck {
 public:
  explicit LayerCheck(std::filesystem::path root);
  std::vector<Breach> Run() const;

  static std::string Describe(const std::vector<Breach>& breaches);

 private:
  std::filesystem::path root_;
  LayerRules rules_;
};

}  // namespace zenlayers
