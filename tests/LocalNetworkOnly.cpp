// No test reaches a host outside this machine, nor does the game a test starts (children
// inherit the environment): libcurl sends every request through a proxy at a closed local
// port, except those to the tests' own local servers. The game's default settings name real
// outside pages, such as the update check's reachability page.
#include <cstdlib>
#include <initializer_list>

namespace {
const bool kLocalNetworkOnly = [] {
  // curl reads the lower-case names first; the upper-case ones are set for other readers.
  for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY"})
    setenv(name, "http://127.0.0.1:9", 1);
  for (const char* name : {"no_proxy", "NO_PROXY"}) setenv(name, "127.0.0.1,localhost,::1", 1);
  return true;
}();
}  // namespace
