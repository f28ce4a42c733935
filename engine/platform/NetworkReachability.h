#pragma once
#include <optional>
#include <string>
#include <vector>

namespace zen {

enum class Reachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

// A cheap guess whether the network can be reached, without sending anything: true when some
// interface other than loopback is up and running with an IPv4 address or a routable (not
// link-local) IPv6 address. It says nothing about whether a given server answers; the update
// check learns that from its own request. A desktop has no carrier network, so the answer is
// either NotReachable or ReachableViaLocalAreaNetwork. In a browser the answer follows the
// browser's own on-line flag.
class NetworkReachability {
 public:
  struct Interface {
    std::string name;
    bool up = false;        // IFF_UP and IFF_RUNNING
    bool loopback = false;  // IFF_LOOPBACK
    enum class Address { None, IPv4, IPv6LinkLocal, IPv6 } address = Address::None;
  };

  // The forced value if set, else the guess from the host's interfaces.
  static Reachability Current();
  // The guess for a list of interface records (one record per interface address).
  static Reachability FromInterfaces(const std::vector<Interface>& interfaces);
  // Forces the answer (tests, --offline style runs); nullopt goes back to the host.
  static void SetOverride(std::optional<Reachability> value);
};

}  // namespace zen
