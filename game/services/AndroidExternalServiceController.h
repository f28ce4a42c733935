#pragma once
#include <memory>
#include <string>

#include "sdk/android/AndroidJava.h"

namespace zentoro {

// The small bridge to the Android side: it makes the maker's native service provider and
// opens a game's page in the Android store. Java failures are not caught here; they reach
// the caller.
class AndroidExternalServiceController {
 public:
  static constexpr const char* kStoreAddress = "market://details?id=";

  // The bridge object kept in `instance`, made on first use.
  AndroidExternalServiceController& Instance();
  // The running Android activity, fetched once.
  zensdk::JavaObject HostActivity();
  void InitializeBasicSDKs();
  // Opens the store page of the Android package `id`.
  void OpenAndroidApp(const std::string& id);
  // The same for any caller: Uri.parse(store address + id), a VIEW intent, startActivity.
  static void OpenStorePage(const zensdk::JavaObject& activity, const std::string& id);

  std::unique_ptr<AndroidExternalServiceController> instance;
  zensdk::JavaObject _nativeExternalServiceProvider;
  zensdk::JavaObject _HostActivity;
};

}  // namespace zentoro
