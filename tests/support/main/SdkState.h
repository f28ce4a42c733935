#pragma once

namespace zentest {

// The stand-in services' states (ad network, game services, social network, challenges) go
// back to a fresh start around each test.
void KeepSdkState();

}  // namespace zentest
