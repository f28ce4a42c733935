/*
 * Checks a link in three steps: the scheme before the first colon, the characters and escapes of
 * the whole text, then the part after the colon. The first failure ends the check with false.
 */
#include "game/services/ShareLink.h"

#include <cctype>
#include <string_view>

namespace zentoro {

namespace {

bool IsAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsHex(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Characters an address may carry as they are (RFC 3986: unreserved, reserved, "%").
bool Allowed(char c) {
  if (IsAlpha(c) || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

}  // namespace

bool ShareLink::IsAbsoluteAddress(const std::string& link) {
  const size_t colon = link.find(':');
  // The colon tests come first, so an empty link never reaches link[0].
  if (colon == std::string::npos || colon == 0 || !IsAlpha(link[0])) return false;
  for (size_t i = 1; i < colon; ++i) {
    char c = link[i];
    if (!IsAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  for (size_t i = 0; i < link.size(); ++i) {
    if (!Allowed(link[i])) return false;
    // The length is tested before the digits are read, so a "%4" at the end fails without reading
    // past the text.
    if (link[i] == '%' && (i + 2 >= link.size() || !IsHex(link[i + 1]) || !IsHex(link[i + 2])))
      return false;
  }
  std::string_view rest(link);
  rest.remove_prefix(colon + 1);
  if (rest.empty()) return false;
  if (rest.substr(0, 2) == "//") {
    std::string_view authority = rest.substr(2);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    const size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    // Cuts the port at the last colon; without a colon the host stays whole. A bracketed IPv6 host
    // has colons of its own and is left alone. An authority of just ":80" becomes empty and is
    // refused.
    if (!host.empty() && host.front() != '[') host = host.substr(0, host.rfind(':'));  // port
    if (host.empty()) return false;
  }
  return true;
}

}  // namespace zentoro
