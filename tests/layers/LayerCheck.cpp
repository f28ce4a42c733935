/*
 * Walks the source tree and reports each include that breaks the dependency rules in the folders'
 * README files, along with folders that hold sources but have no rule. The rules are read once at
 * construction; Run then resolves includes to files of the tree and tests them against the rules
 * that govern the including file. Describe turns the result into text, and an empty list means
 * nothing was found.
 */
#include "layers/LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

namespace fs = std::filesystem;

namespace zenlayers {
namespace {

bool IsSource(const fs::path& p) {
  // Extensions must match exactly, case included; a source with another ending goes unchecked
  // until it is added here.
  static const std::set<std::string> kinds = {".h", ".hpp", ".cpp", ".cc", ".inl"};
  return kinds.count(p.extension().string()) > 0;
}

// Build trees and hidden folders are not the project's sources.
bool Skipped(const fs::path& name) {
  const std::string s = name.string();
  // rfind with position 0 tests only the start of the name, so "build-debug" is skipped, and so is
  // any other folder whose name begins with "build".
  return s.empty() || s[0] == '.' || s.rfind("build", 0) == 0;
}

std::string Folder(const fs::path& p) {
  return p.generic_string() + "/";
}

}  // namespace

// root_ is declared before rules_, so it already holds the moved path when the rules are read from
// it.
LayerCheck::LayerCheck(fs::path root) : root_(std::move(root)), rules_(LayerRules::Read(root_)) {}

std::vector<Breach> LayerCheck::Run() const {
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
  std::vector<Breach> out;
  std::set<fs::path> unruled;
  for (auto it = fs::recursive_directory_iterator(root_); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->is_directory() && Skipped(it->path().filename())) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !IsSource(it->path())) continue;
    const fs::path rel = it->path().lexically_relative(root_);
    // "main.cpp" has one path part and is skipped; "game/A.cpp" has two.
    if (std::distance(rel.begin(), rel.end()) < 2) continue;  // a file at the top
    const fs::path top = *rel.begin();
    if (!rules_.Find(top)) {
      // insert reports true only the first time, so a folder is named once however many sources it
      // holds.
      if (unruled.insert(top).second)
        out.push_back({top, 0, "",
                       Folder(top) + " holds sources but its README.md has no \"May depend on:\""
                                     " line"});
      continue;
    }
    // A sub-folder of a layered folder without a layer of its own is named, and its
    // includes still keep to the outer rule.
    if (std::distance(rel.begin(), rel.end()) > 2 && rules_.RulesSubFolders(top)) {
      const fs::path sub = top / *std::next(rel.begin());
      if (!rules_.Find(sub) && unruled.insert(sub).second)
        out.push_back({sub, 0, "",
                       Folder(sub) + " holds sources but " + Folder(top) +
                           "README.md gives it no \"may depend on:\" rule"});
    }
    const auto governing = rules_.Governing(rel);

    std::ifstream in(it->path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const fs::path written = m[1].str();
      // Where the compiler looks for a quoted include: beside the file, then the include
      // folders of the build (the root; tests/ for the test suites).
      std::vector<fs::path> candidates = {it->path().parent_path() / written, root_ / written};
      if (top == "tests") candidates.push_back(root_ / "tests" / written);
      fs::path target;
      // The first match wins, so a file beside the including one hides a file of the same path
      // under the root.
      for (const auto& c : candidates)
        if (fs::is_regular_file(c)) {
          // Folds "../" away, so "game/a/../b/X.h" is judged as "game/b/X.h".
          target = c.lexically_normal().lexically_relative(root_.lexically_normal());
          break;
        }
      if (target.empty()) continue;  // the system's or a library's

      for (const LayerRule* rule : governing) {
        if (rule->everything || LayerRules::Holds(rule->folder, target)) continue;
        bool allowed = false;
        for (const auto& a : rule->allowed) allowed = allowed || LayerRules::Holds(a, target);
        if (allowed) continue;
        std::string names;
        for (const auto& a : rule->allowed) names += (names.empty() ? "" : ", ") + Folder(a);
        out.push_back({rel, number, m[1].str(),
                       "reaches " + target.generic_string() + ", but " +
                           rule->readme.generic_string() + " lets " + Folder(rule->folder) +
                           " depend on " + (names.empty() ? "nothing" : names)});
        // One breach per include is enough, even if further rules refuse it too.
        break;
      }
    }
  }
  // Directory iteration has no fixed order; sorting keeps the report stable between runs.
  std::sort(out.begin(), out.end(), [](const Breach& a, const Breach& b) {
    return std::tie(a.file, a.line) < std::tie(b.file, b.line);
  });
  return out;
}

std::string LayerCheck::Describe(const std::vector<Breach>& breaches) {
  std::ostringstream s;
  for (const auto& b : breaches) {
    s << b.file.generic_string();
    if (b.line) s << ":" << b.line << ": #include \"" << b.include << "\"";
    s << ": " << b.reason << "\n";
  }
  return s.str();
}

}  // namespace zenlayers
