#include "engine/platform/CurlLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include <type_traits>

#include "engine/core/Log.h"

namespace zen {

namespace {
constexpr const char* kSoname = "libcurl.so.4";
// The messages are built by appending to the one string: GCC 12, with the standard headers
// precompiled, reads `std::string(kSoname) + "..."` as a copy past the end of the first part.
}  // namespace

const CurlLibrary::Outcome& CurlLibrary::Settled() {
  // Loaded once, on the thread that starts the first request (web requests are advanced on
  // the main thread only).
  static const Outcome outcome = [] {
    Outcome result;
    static CurlLibrary library;
    if (library.Load(result.error))
      result.library = &library;
    else
      Log::Line("Web requests: " + result.error);
    return result;
  }();
  return outcome;
}

const CurlLibrary* CurlLibrary::Get() {
  return Settled().library;
}

const std::string& CurlLibrary::LoadError() {
  return Settled().error;
}

bool CurlLibrary::Load(std::string& error) {
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = "cannot load ";
    error += kSoname;
    if (why) error.append(": ").append(why);
    return false;
  }
  bool complete = true;
  auto find = [&](auto& call, const char* name) {
    call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(handle, name));
    if (!call && complete) {
      error = kSoname;
      error.append(" has no ").append(name);
      complete = false;
    }
  };
  CURLcode (*globalInit)(long) = nullptr;
  find(globalInit, "curl_global_init");
  find(easyInit, "curl_easy_init");
  find(easySetopt, "curl_easy_setopt");
  find(easyGetinfo, "curl_easy_getinfo");
  find(easyCleanup, "curl_easy_cleanup");
  find(easyStrerror, "curl_easy_strerror");
  find(multiInit, "curl_multi_init");
  find(multiAddHandle, "curl_multi_add_handle");
  find(multiRemoveHandle, "curl_multi_remove_handle");
  find(multiPerform, "curl_multi_perform");
  find(multiPoll, "curl_multi_poll");
  find(multiInfoRead, "curl_multi_info_read");
  find(multiCleanup, "curl_multi_cleanup");
  if (!complete) return false;  // the handle stays open: some calls may already be in use
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    error = kSoname;
    error += " could not be initialised";
    return false;
  }
  return true;
}

}  // namespace zen
#endif  // __EMSCRIPTEN__
