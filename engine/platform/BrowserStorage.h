#pragma once
#include <filesystem>

namespace zen {

// The saved files of a game that runs in a browser. The data folder lives in memory there, so
// it is mounted on the browser's own storage (IndexedDB): Mount loads what was saved into it
// before the game reads anything, and every durable write (AtomicFile::Write) is followed by
// Flush, which copies what changed back in one storage transaction. So the browser keeps
// either the old or the new set of files, as the disk does on the desktop. The page also
// flushes when it is hidden or closed. On the desktop every call does nothing and the
// folder is ready at once.
class BrowserStorage {
 public:
  enum class State { Loading, Ready, Failed };

  // Mounts the storage on `folder` (created if missing) and starts loading it.
  static void Mount(const std::filesystem::path& folder);
  // Ready once loaded; Failed where the browser keeps nothing (storage refused): the game
  // then plays on with files that last until the page closes.
  static State Current();
  // Starts copying the folder's changes to the storage; one already under way is followed by
  // another when it ends. Does nothing before the folder was loaded, so an early write can
  // never replace what the browser holds with an empty folder.
  static void Flush();
  // Copies finished since the page opened (tests wait on it before a reload).
  static int FlushesDone();
};

}  // namespace zen
