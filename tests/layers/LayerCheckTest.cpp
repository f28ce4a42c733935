/*
 * Checks the include rules from three sides. The parameterised cases write a small shared tree
 * plus files of their own to a temporary folder, run LayerCheck on it and compare the breaches
 * with an expected list. Two further tests look at how README text becomes rules, one of them with
 * a rule that cannot be read. The last runs the same check over the tree at ZEN_SOURCE_DIR, so an
 * include its README does not allow fails here.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "layers/LayerCheck.h"
#include "support/TempDir.h"

namespace {

using zenlayers::Breach;
using zenlayers::LayerCheck;

// Rules the small trees below share: an engine of two layers, a game above it, an app above
// everything.
const std::map<std::string, std::string> kReadmes = {
    {"engine/README.md",
     "# engine/\n\nLayers:\n- `core/` may depend on: nothing.\n- `scene/` may depend on:\n"
     "  `core/`.\n\nMay depend on: nothing else in this repository.\n"},
    {"game/README.md", "# game/\n\nMay depend on: `engine/`, nlohmann-json,\nand `sdk/`.\n"},
    {"sdk/README.md", "May depend on: `engine/`.\n"},
    {"app/README.md", "May depend on: everything else.\n"},
    {"tests/README.md", "May depend on: everything else.\n"},
};

// The keys of files are paths from the tree's root. GoogleTest uses what as the test's name, so it
// must be unique among the cases and hold only letters, digits or underscores.
struct TreeCase {
  const char* what;
  std::map<std::string, std::string> files;
  std::vector<std::string> breaches;  // "file:line" of each breach, sorted
};

// Keeps the order it is given and does not sort, so the tree test also pins the order in which Run
// reports breaches.
std::vector<std::string> Where(const std::vector<Breach>& breaches) {
  std::vector<std::string> out;
  for (const auto& b : breaches)
    out.push_back(b.file.generic_string() + ":" + std::to_string(b.line));
  return out;
}

class LayerCheckTree : public testing::TestWithParam<TreeCase> {};

TEST_P(LayerCheckTree, FindsExactlyTheIncludesItsReadmesDoNotAllow) {
  zentest::TempDir root;
  for (const auto& [name, text] : kReadmes) root.Write(name, text);
  // The shared files must keep to the rules themselves, or their breaches would turn up in every
  // case.
  root.Write("engine/core/Ref.h", "#pragma once\n");
  root.Write("engine/scene/Scene.h", "#pragma once\n#include \"engine/core/Ref.h\"\n");
  root.Write("game/Logic.h", "#pragma once\n#include \"engine/scene/Scene.h\"\n");
  for (const auto& [name, text] : GetParam().files) root.Write(name, text);

  const auto breaches = LayerCheck(root.Path()).Run();
  EXPECT_EQ(Where(breaches), GetParam().breaches) << LayerCheck::Describe(breaches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerCheckTree,
    testing::Values(
        TreeCase{
            "AllowedIncludesUpAndAcross", {{"app/Main.cpp", "#include \"game/Logic.h\"\n"}}, {}},
        TreeCase{"TheEngineReachingUpIntoTheGame",
                 {{"engine/core/Engine.cpp", "#include <vector>\n\n#include \"game/Logic.h\"\n"}},
                 {"engine/core/Engine.cpp:3"}},
        TreeCase{"AFolderBesideTheAllowedOnes",
                 {{"sdk/Ads.h", "#include \"engine/core/Ref.h\"\n  #  include <game/Logic.h>\n"}},
                 {"sdk/Ads.h:2"}},
        TreeCase{"ARelativePathOutOfTheFolder",
                 {{"engine/core/Log.cpp", "#include \"Ref.h\"\n#include \"../../game/Logic.h\"\n"}},
                 {"engine/core/Log.cpp:2"}},
        TreeCase{"ALowerLayerReachingUpWithinTheEngine",
                 {{"engine/core/Time.h", "#include \"engine/scene/Scene.h\"\n"}},
                 {"engine/core/Time.h:1"}},
        TreeCase{
            "ASubFolderWithoutALayerRuleIsNamedAndKeepsToItsParentsRule",
            {{"engine/audio/Clip.h", "#include \"engine/scene/Scene.h\"\n#include \"sdk/Ads.h\"\n"},
             {"engine/audio/Mix.cpp", "#include \"engine/core/Ref.h\"\n"},
             {"sdk/Ads.h", ""}},
            {"engine/audio:0", "engine/audio/Clip.h:2"}},
        TreeCase{
            "SystemAndMissingHeadersAreNotTheTreesBusiness",
            {{"engine/core/Gl.cpp", "#include <GLES3/gl3.h>\n#include \"generated/Version.h\"\n"}},
            {}},
        TreeCase{"TestsFindTheirHelpersFromTheirOwnFolder",
                 {{"tests/support/Temp.h", ""},
                  {"tests/game/LogicTest.cpp",
                   "#include \"support/Temp.h\"\n#include \"game/Logic.h\"\n"}},
                 {}},
        TreeCase{"AFolderWithSourcesButNoRule",
                 {{"tools/Tool.cpp", "#include \"game/Logic.h\"\n"}, {"tools/Other.cpp", ""}},
                 {"tools:0"}},
        TreeCase{"BuildTreesAndHiddenFoldersAreSkipped",
                 {{"build/release/x.cpp", "#include \"game/Logic.h\"\n"},
                  {".cache/y.cpp", "#include \"game/Logic.h\"\n"}},
                 {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(LayerRules, ARuleThatNamesNoFolderStopsTheCheckNamingItsReadme) {
  zentest::TempDir root;
  // Without backticks and a closing slash these words name no folder, and they start with neither
  // keyword.
  root.Write("sdk/README.md", "May depend on: the engine.\n");
  try {
    LayerCheck check(root.Path());
    FAIL() << "a rule the check cannot read was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("sdk/README.md"), std::string::npos) << e.what();
  }
}

TEST(LayerRules, ReadsWrappedRulesAndSubFolderRulesFromTheSiblingsTheyName) {
  zentest::TempDir root;
  for (const auto& [name, text] : kReadmes) root.Write(name, text);
  const auto rules = zenlayers::LayerRules::Read(root.Path());
  const auto* game = rules.Find("game");
  ASSERT_NE(game, nullptr);
  // The README wraps this rule, so finding sdk proves the two lines were joined. nlohmann-json has
  // no backticks and is left out.
  EXPECT_EQ(game->allowed, (std::vector<std::filesystem::path>{"engine", "sdk"}));
  const auto* scene = rules.Find("engine/scene");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->allowed, std::vector<std::filesystem::path>{"engine/core"});
  const auto* core = rules.Find("engine/core");
  ASSERT_NE(core, nullptr);
  // An "everything" rule can have an empty list as well, so "nothing" is only proved by checking
  // both fields.
  EXPECT_TRUE(core->allowed.empty());
  EXPECT_FALSE(core->everything);
  EXPECT_TRUE(rules.Find("app")->everything);
}

// The repository itself: every include keeps to what its folder's README says it may use.
TEST(Repository, EveryIncludeKeepsToItsFoldersReadme) {
  const auto breaches = LayerCheck(ZEN_SOURCE_DIR).Run();
  EXPECT_TRUE(breaches.empty()) << LayerCheck::Describe(breaches);
}

}  // namespace
