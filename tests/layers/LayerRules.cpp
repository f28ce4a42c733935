/*
 * Turns the "may depend on" lines of the top-level folders' READMEs into a map from folder to
 * rule, and answers which rules apply to a path. Read finds the lines, joins wrapped text and
 * hands it to Parse, then stores the result under a path relative to the root. The queries use
 * that map, with Holds deciding whether one path lies inside another.
 */
#include "layers/LayerRules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace zenlayers {
namespace {

std::string Lower(std::string s) {
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the unsigned parameter.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Trim(const std::string& s) {
  // Stripping \r lets READMEs with Windows line ends match, since getline leaves it on the line.
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// A line that starts something else in markdown ends the paragraph a rule may wrap over.
bool StartsBlock(const std::string& trimmed) {
  // Only a triple backtick ends the paragraph, so a wrapped line that opens with a folder such as
  // `core/` is still joined.
  return trimmed.empty() || trimmed[0] == '-' || trimmed[0] == '*' || trimmed[0] == '|' ||
         trimmed[0] == '#' || trimmed.rfind("```", 0) == 0;
}

}  // namespace

bool LayerRules::Holds(const fs::path& folder, const fs::path& path) {
  // Compares whole path components, so engine holds engine/core and itself but not engineering/x,
  // which a string prefix would let through.
  auto f = folder.begin();
  auto p = path.begin();
  for (; f != folder.end(); ++f, ++p)
    if (p == path.end() || *f != *p) return false;
  return true;
}

std::optional<LayerRule> LayerRules::Parse(const std::string& text, const fs::path& siblings) {
  LayerRule rule;
  const std::string lower = Lower(Trim(text));
  // Only the start of the text counts, so "everything else." and "nothing else in this
  // repository." are both understood.
  rule.everything = lower.rfind("everything", 0) == 0;
  const bool nothing = lower.rfind("nothing", 0) == 0;
  static const std::regex folder("`([^`]+)/`");
  for (std::sregex_iterator it(text.begin(), text.end(), folder), end; it != end; ++it)
    rule.allowed.push_back((siblings / (*it)[1].str()).lexically_normal());
  if (!rule.everything && !nothing && rule.allowed.empty()) return std::nullopt;
  return rule;
}

LayerRules LayerRules::Read(const fs::path& root) {
  LayerRules rules;
  static const std::regex topRule(R"(^(?:[-*]\s+)?may depend on:\s*(.*)$)", std::regex::icase);
  static const std::regex subRule(R"(^(?:[-*]\s+)?`([^`]+)/`\s+may depend on:\s*(.*)$)",
                                  std::regex::icase);
  for (const auto& entry : fs::directory_iterator(root)) {
    const fs::path readme = entry.path() / "README.md";
    if (!entry.is_directory() || !fs::is_regular_file(readme)) continue;
    const fs::path top = entry.path().filename();
    std::vector<std::string> lines;
    std::ifstream in(readme);
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string trimmed = Trim(lines[i]);
      std::smatch m;
      fs::path folder;
      // Stays empty for a top-level rule, so `engine/` resolves to engine; in a sub-folder rule of
      // engine, `core/` resolves to engine/core.
      fs::path siblings;
      std::string text;
      if (std::regex_match(trimmed, m, subRule)) {
        folder = (top / m[1].str()).lexically_normal();
        siblings = top;
        text = m[2];
      } else if (std::regex_match(trimmed, m, topRule)) {
        folder = top;
        text = m[1];
      } else {
        continue;
      }
      for (size_t j = i + 1; j < lines.size() && !StartsBlock(Trim(lines[j])); ++j)
        text.append(" ").append(Trim(lines[j]));
      auto rule = Parse(text, siblings);
      if (!rule)
        throw std::runtime_error((top / "README.md").string() + ": the rule for " +
                                 folder.string() +
                                 "/ names no folder, nor \"nothing\" nor \"everything\": " + text);
      rule->folder = folder;
      rule->readme = top / "README.md";
      // A later rule for the same folder replaces the earlier one.
      rules.rules_[folder] = *rule;
    }
  }
  return rules;
}

// The pointers lead into rules_, so they are valid only while this object lives.
std::vector<const LayerRule*> LayerRules::Governing(const fs::path& file) const {
  std::vector<const LayerRule*> out;
  for (const auto& [folder, rule] : rules_)
    if (Holds(folder, file)) out.push_back(&rule);
  // Fewer components means further out: engine (1) comes before engine/core (2). Two different
  // folders holding the same file cannot have equal depth, so there are no ties.
  std::sort(out.begin(), out.end(), [](const LayerRule* a, const LayerRule* b) {
    return std::distance(a->folder.begin(), a->folder.end()) <
           std::distance(b->folder.begin(), b->folder.end());
  });
  return out;
}

bool LayerRules::RulesSubFolders(const fs::path& top) const {
  return std::any_of(rules_.begin(), rules_.end(), [&top](const auto& entry) {
    // Holds is also true for the folder itself, so top's own rule has to be left out.
    return entry.first != top && Holds(top, entry.first);
  });
}

const LayerRule* LayerRules::Find(const fs::path& folder) const {
  const auto it = rules_.find(folder);
  return it == rules_.end() ? nullptr : &it->second;
}

}  // namespace zenlayers
