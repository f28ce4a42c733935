#pragma once
#include <string>

namespace zentoro {

// What counts as a link the social network can share.
class ShareLink {
 public:
  // A well-formed absolute address: a scheme (a letter, then letters, digits, "+", "-" or
  // "."), a colon and a non-empty rest; with "//" after the colon, a non-empty host. No
  // blanks, control characters or characters that must be escaped, and every "%" starts
  // two hexadecimal digits. Empty and relative links are not.
  static bool IsAbsoluteAddress(const std::string& link);
};

}  // namespace zentoro
