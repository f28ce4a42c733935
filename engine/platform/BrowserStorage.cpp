/*
 * Keeps a browser build's data folder in IndexedDB through Emscripten's IDBFS; in other builds the
 * calls do nothing and report ready. Mount only starts the load, which ends in a later callback,
 * so a caller has to watch Current until it leaves Loading before it reads saved files. The load
 * state, the save flags and the count of saves share one object on Module.
 */
#include "engine/platform/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's side, kept in Module.zenStorage so the page's scripts and tests can see it.
// state: 0 loading, 1 ready, 2 failed. (JavaScript: clang-format would split its operators.)
// clang-format off
EM_JS(void, zen_storage_mount, (const char* folder), {
  var path = UTF8ToString(folder);
  var storage = { state: 0, busy: false, again: false, flushes: 0 };
  Module["zenStorage"] = storage;
  try {
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.log("Browser storage: cannot mount " + path + ": " + e);
    storage.state = 2;
    return;
  }
  FS.syncfs(true, function(error) {
    if (error) console.log("Browser storage: cannot load " + path + ": " + error);
    // Saving is allowed only in state 1, so after a failed load the stored files are not
    // overwritten from memory.
    storage.state = error ? 2 : 1;
  });
  storage.flush = function() {
    if (storage.state != 1) return;
    if (storage.busy) {
      // A flag and not a count: three requests during one save lead to a single further save,
      // which picks up all their changes.
      storage.again = true;
      return;
    }
    storage.busy = true;
    FS.syncfs(false, function done(error) {
      if (error) console.log("Browser storage: cannot save: " + error);
      storage.flushes++;
      if (storage.again) {
        storage.again = false;
        // Busy stays set through the repeat, so two saves never overlap.
        FS.syncfs(false, done);
      } else {
        storage.busy = false;
      }
    });
  };
  // What was appended since the last save (the event log) is kept when the page goes away.
  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState == "hidden") storage.flush();
  });
  window.addEventListener("pagehide", function() { storage.flush(); });
});

// Before Mount there is no storage object, and that reads as failed, not as loading.
EM_JS(int, zen_storage_state, (), {
  var storage = Module["zenStorage"];
  return storage ? storage.state : 2;
});

EM_JS(void, zen_storage_flush, (), {
  var storage = Module["zenStorage"];
  if (storage) storage.flush();
});

EM_JS(int, zen_storage_flushes, (), {
  var storage = Module["zenStorage"];
  return storage ? storage.flushes : 0;
});
// clang-format on
#endif

namespace zen {

#ifdef __EMSCRIPTEN__

void BrowserStorage::Mount(const std::filesystem::path& folder) {
  std::error_code ec;
  // The folder has to exist before IDBFS can be mounted on it; the error code keeps a failure here
  // from throwing.
  std::filesystem::create_directories(folder, ec);
  zen_storage_mount(folder.c_str());
}

BrowserStorage::State BrowserStorage::Current() {
  switch (zen_storage_state()) {
    case 0:
      return State::Loading;
    case 1:
      return State::Ready;
    default:
      return State::Failed;
  }
}

void BrowserStorage::Flush() {
  zen_storage_flush();
}

int BrowserStorage::FlushesDone() {
  return zen_storage_flushes();
}

#else

void BrowserStorage::Mount(const std::filesystem::path&) {}
BrowserStorage::State BrowserStorage::Current() {
  // Ready from the start, so a loop that waits for the load ends at once.
  return State::Ready;
}
void BrowserStorage::Flush() {}
int BrowserStorage::FlushesDone() {
  return 0;
}

#endif

}  // namespace zen
