/*
 * Checks three answers about the machine: where saved data goes, which device model is reported,
 * and whether a network seems reachable. Each has an override that outranks what the system says;
 * it is shared by the whole process, so the tests that set one also remove it. The folder rules
 * are driven through environment variables and the network rule through made-up interface lists,
 * so those results do not depend on the host.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/NetworkReachability.h"
#include "tests/support/EnvVar.h"
#include "tests/support/TempDir.h"

namespace {

using zen::DataFolder;
using zen::NetworkReachability;
using zen::Reachability;

using zentest::EnvVar;

TEST(DataFolderTest, FollowsTheOverrideThenXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/x/data", "/home/p", "/x/data/zentoro"},
      {nullptr, "/home/p", "/home/p/.local/share/zentoro"},
      {"", "/home/p", "/home/p/.local/share/zentoro"},
      {"relative/dir", "/home/p", "/home/p/.local/share/zentoro"},  // ignored, as XDG says
  };
  // Starts from the environment even if an earlier test left an override behind.
  DataFolder::ClearOverride();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(DataFolder::Resolve(), std::filesystem::path(c.expected));
    // Set while the variables are still in force, to show it outranks them; left in place it would
    // answer for the next row as well.
    DataFolder::SetOverride("/somewhere/else");
    EXPECT_EQ(DataFolder::Resolve(), std::filesystem::path("/somewhere/else"));
    DataFolder::ClearOverride();
  }
}

TEST(DataFolderTest, AMissingFolderIsCreatedWithItsParents) {
  zentest::TempDir dir;
  // Neither a nor b exists yet, so both have to be made along with the last folder.
  EnvVar xdg("XDG_DATA_HOME", (dir / "a/b").c_str());
  DataFolder::ClearOverride();
  EXPECT_EQ(DataFolder::Path(), dir / "a/b/zentoro");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/zentoro"));
}

TEST(DeviceInfoTest, TheOverrideIsReportedExactlyAsGiven) {
  zen::DeviceInfo::SetModel("iPhone10,3 ");
  EXPECT_EQ(zen::DeviceInfo::Model(), "iPhone10,3 ");  // the trailing blank stays
  zen::DeviceInfo::ClearModel();
  EXPECT_EQ(zen::DeviceInfo::Model(), zen::DeviceInfo::HostModel());
  EXPECT_FALSE(zen::DeviceInfo::Model().empty());
}

TEST(NetworkReachabilityTest, GuessesFromTheInterfaces) {
  using I = NetworkReachability::Interface;
  using A = I::Address;
  struct Case {
    const char* name;
    std::vector<I> interfaces;
    Reachability expected;
  };
  // The two flags are up and loopback. An interface counts when it is up, is not loopback and has
  // an IPv4 or a global IPv6 address; a link-local one is not enough.
  const Case cases[] = {
      {"no interfaces", {}, Reachability::NotReachable},
      {"loopback only",
       {{"lo", true, true, A::IPv4}, {"lo", true, true, A::IPv6}},
       Reachability::NotReachable},
      {"ethernet down",
       {{"lo", true, true, A::IPv4}, {"eth0", false, false, A::IPv4}},
       Reachability::NotReachable},
      {"up without an address", {{"eth0", true, false, A::None}}, Reachability::NotReachable},
      {"only link-local IPv6",
       {{"wlan0", true, false, A::IPv6LinkLocal}},
       Reachability::NotReachable},
      {"ethernet with IPv4",
       {{"lo", true, true, A::IPv4}, {"eth0", true, false, A::IPv4}},
       Reachability::ReachableViaLocalAreaNetwork},
      {"global IPv6",
       {{"wlan0", true, false, A::IPv6}},
       Reachability::ReachableViaLocalAreaNetwork},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NetworkReachability::FromInterfaces(c.interfaces), c.expected);
  }
}

TEST(NetworkReachabilityTest, TheOverrideWins) {
  NetworkReachability::SetOverride(Reachability::NotReachable);
  EXPECT_EQ(NetworkReachability::Current(), Reachability::NotReachable);
  NetworkReachability::SetOverride(Reachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(NetworkReachability::Current(), Reachability::ReachableViaLocalAreaNetwork);
  // An empty optional takes the override away again.
  NetworkReachability::SetOverride(std::nullopt);
}

}  // namespace
