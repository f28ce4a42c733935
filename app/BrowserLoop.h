#pragma once
#include "app/CommandLine.h"

namespace zentoro {

// The game in a web page. The page calls main() once and then draws a frame whenever the
// browser asks for one (once a display refresh), so the loop is the browser's: Run mounts the
// browser's storage on the data folder and hands a frame step to the browser, then returns.
// The step waits until the saved files are loaded, starts the session, and runs one frame
// each call; when the session ends (the game quit) the page says so.
//
// For the page's own scripts and tests it also offers, as exported C functions,
// zentoro_state() (the state dump as JSON text, to be freed with free()),
// zentoro_position_of(name) (a named button or object's screen point in device pixels from
// the bottom-left, "[x,y]" or "null", likewise freed), zentoro_reward(key, value) (a reward
// claimed through the social challenge SDK, as the script command `reward` raises it),
// zentoro_request(url, seconds) and zentoro_request_result(number) (a GET through the game's
// web requests, and how it went as JSON, freed likewise) and zentoro_frames() (frames run).
class BrowserLoop {
 public:
  static int Run(const Options& options);
};

}  // namespace zentoro
