#pragma once
// The desktop's libcurl, loaded when the first web request starts rather than with the game:
// libcurl brings 25 libraries of its own (TLS, Kerberos, LDAP, ...), and loading and linking
// them at launch took almost half of the game's time before main(), on a path (the menu) that
// sends no request. A browser build fetches through the browser and has none of this.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <string>

namespace zen {

class CurlLibrary {
 public:
  // The library, loaded and initialised on the first call; null when it cannot be loaded,
  // with the reason in LoadError() (also logged once).
  static const CurlLibrary* Get();
  static const std::string& LoadError();

  // libcurl's calls of the same names (curl_easy_init, ...).
  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  CURLM* (*multiInit)() = nullptr;
  CURLMcode (*multiAddHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multiRemoveHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
  CURLMcode (*multiPoll)(CURLM*, struct curl_waitfd[], unsigned int, int, int*) = nullptr;
  CURLMsg* (*multiInfoRead)(CURLM*, int*) = nullptr;
  CURLMcode (*multiCleanup)(CURLM*) = nullptr;

 private:
  struct Outcome {
    const CurlLibrary* library = nullptr;
    std::string error;
  };
  CurlLibrary() = default;
  static const Outcome& Settled();
  // Opens the shared library and finds every call; false with `error` when any is missing.
  bool Load(std::string& error);
};

}  // namespace zen
#endif  // __EMSCRIPTEN__
