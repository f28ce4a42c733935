/*
 * Guesses from the host's own interface list whether a network is there, with no traffic sent.
 * Current() gives a forced value first; otherwise, outside a browser build, it flattens the
 * getifaddrs list into plain records and hands them to FromInterfaces, which holds the rule and
 * makes no system call.
 */
#include "engine/platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "engine/platform/BrowserPage.h"

namespace zen {

namespace {
std::optional<Reachability>& ReachabilityOverride() {
  static std::optional<Reachability> value;
  return value;
}
}  // namespace

Reachability NetworkReachability::FromInterfaces(const std::vector<Interface>& interfaces) {
  for (const auto& i : interfaces) {
    if (!i.up || i.loopback) continue;
    // One fitting record settles it. An interface that is up with only an IPv6LinkLocal record
    // gives NotReachable; a second record for it with an IPv4 address turns the answer into
    // ReachableViaLocalAreaNetwork.
    if (i.address == Interface::Address::IPv4 || i.address == Interface::Address::IPv6) {
      return Reachability::ReachableViaLocalAreaNetwork;
    }
  }
  return Reachability::NotReachable;
}

Reachability NetworkReachability::Current() {
  if (ReachabilityOverride()) return *ReachabilityOverride();
#ifdef __EMSCRIPTEN__
  // A page cannot see the interfaces; the browser knows whether it has a network at all.
  return BrowserPage::OnLine() ? Reachability::ReachableViaLocalAreaNetwork
                               : Reachability::NotReachable;
#endif
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return Reachability::NotReachable;
  std::vector<Interface> interfaces;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    Interface i;
    i.name = a->ifa_name ? a->ifa_name : "";
    i.up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    i.loopback = a->ifa_flags & IFF_LOOPBACK;
    // ifa_addr may be null for an interface without an address. Such a record, like one of another
    // family, keeps Address::None and FromInterfaces passes over it.
    if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET) {
      i.address = Interface::Address::IPv4;
    } else if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET6) {
      const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
      i.address = IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr) ? Interface::Address::IPv6LinkLocal
                                                         : Interface::Address::IPv6;
    }
    interfaces.push_back(std::move(i));
  }
  ::freeifaddrs(list);
  return FromInterfaces(interfaces);
}

void NetworkReachability::SetOverride(std::optional<Reachability> value) {
  ReachabilityOverride() = value;
}

}  // namespace zen
