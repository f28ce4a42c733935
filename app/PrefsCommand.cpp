/*
 * Carries out one get, set or delete on a key store and reports the outcome as an exit code. Parse
 * checks all the words before a folder or store is touched, RunPrefsCommand prepares the folder
 * for the writing verbs and opens the chosen store, and Run does the work on it. Wrong words give
 * 2, a missing key or a failing folder or store gives 1. The value goes to standard output and
 * messages to standard error, so a caller can capture the value alone.
 */
#include "app/PrefsCommand.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/platform/DataFolder.h"
#include "engine/platform/ObscuredPrefs.h"
#include "engine/platform/PlainPrefs.h"

namespace zentoro {

namespace {

constexpr const char* kUsage =
    "usage: zentoro prefs get|set|delete KEY [VALUE] [--plain] --data-dir DIR";

int Usage(const std::string& problem) {
  std::cerr << "prefs: " << problem << "\n" << kUsage << "\n";
  return 2;
}

// Parse fills value only for set, and Run dereferences it for that verb alone, so a new verb that
// takes a value must set it too.
struct Request {
  std::string verb;
  std::string key;
  std::optional<std::string> value;
  bool plain = false;
  std::string dataDir;
};

// Fills `request`; returns an empty text or what is wrong with the words.
std::string Parse(const std::vector<std::string>& args, Request& request) {
  std::vector<std::string> words;
  bool haveDir = false;
  bool flagsDone = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The rfind from position 0 is a prefix test, so "-5" with one dash is a plain word. After a
    // bare "--", as in set k -- --plain, the last word is the value and not the option.
    if (flagsDone || a.rfind("--", 0) != 0) {
      words.push_back(a);
    } else if (a == "--") {
      flagsDone = true;  // the rest are words, even if they start with "--"
    } else if (a == "--plain") {
      request.plain = true;
    } else if (a == "--data-dir") {
      if (i + 1 >= args.size()) return "--data-dir needs a folder";
      // The increment consumes the folder word, which would otherwise be counted as a KEY or
      // VALUE.
      request.dataDir = args[++i];
      haveDir = true;
    } else if (a.rfind("--data-dir=", 0) == 0) {
      // 11 is the length of "--data-dir=". An empty rest is accepted here and refused by the check
      // at the end of Parse.
      request.dataDir = a.substr(11);
      haveDir = true;
    } else {
      return "unknown option " + a;
    }
  }
  if (words.empty()) return "missing get, set or delete";
  request.verb = words[0];
  // The count includes the verb itself: "get k" is 2 words and "set k v" is 3.
  size_t expected = 0;
  if (request.verb == "get" || request.verb == "delete")
    expected = 2;
  else if (request.verb == "set")
    expected = 3;
  else
    return "unknown action \"" + request.verb + "\" (use get, set or delete)";
  if (words.size() < 2) return request.verb + " needs a KEY";
  // Only set can fail this test, because two words already satisfy get and delete.
  if (words.size() < expected) return "set needs a KEY and a VALUE";
  if (words.size() > expected) return "too many words after " + request.verb;
  request.key = words[1];
  if (request.key.empty()) return "the KEY is empty";
  if (expected == 3) request.value = words[2];
  if (!haveDir) return "--data-dir DIR is required (the data folder to work on)";
  if (request.dataDir.empty()) return "--data-dir needs a folder";
  return {};
}

int Run(const Request& r, zen::PrefsStore& store, const char* storeName) {
  if (r.verb == "set") {
    store.SetString(r.key, *r.value);
    // SetString writes at once; this second write tells whether the disk took it.
    if (!store.Save()) {
      std::cerr << "prefs: could not write " << store.File().string() << "\n";
      return 1;
    }
    return 0;
  }
  // This check comes after the set branch because set may create a key, while get and delete need
  // one that exists.
  if (!store.HasKey(r.key)) {
    std::cerr << "prefs: no key \"" << r.key << "\" in the " << storeName << " store "
              << store.File().string() << "\n";
    return 1;
  }
  if (r.verb == "get") {
    // The store also keeps integers; a key holding one reads back as its fallback either way.
    if (store.GetInt(r.key, 0) == store.GetInt(r.key, 1))
      std::cout << store.GetInt(r.key) << "\n";
    else
      std::cout << store.GetString(r.key) << "\n";
    return 0;
  }
  store.DeleteKey(r.key);
  if (!store.Save()) {
    std::cerr << "prefs: could not write " << store.File().string() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args) {
  Request request;
  if (std::string problem = Parse(args, request); !problem.empty()) return Usage(problem);
  const std::filesystem::path folder = request.dataDir;
  // Reading changes nothing on disk: no folder made, no repair, no cleanup, no new key.
  const bool reading = request.verb == "get";
  if (!reading) {
    if (std::string why = zen::DataFolder::Prepare(folder); !why.empty()) {
      std::cerr << "prefs: cannot use the data folder " << folder.string() << ": " << why << "\n";
      return 1;
    }
  }
  const auto access =
      reading ? zen::PrefsStore::Access::ReadOnly : zen::PrefsStore::Access::ReadWrite;
  try {
    std::unique_ptr<zen::PrefsStore> store;
    if (request.plain)
      store = std::make_unique<zen::PlainPrefs>(folder, access);
    else
      store = std::make_unique<zen::ObscuredPrefs>(folder, access);
    // This must come before Run: a set or delete on a store that could not be read would otherwise
    // go on to write over its file.
    if (!reading && !store->Writable()) {
      std::cerr << "prefs: " << store->File().string() << " cannot be read (" << store->Unreadable()
                << "); left as it is\n";
      return 1;
    }
    return Run(request, *store, request.plain ? "plain" : "obscured");
  } catch (const std::exception& e) {
    std::cerr << "prefs: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace zentoro
