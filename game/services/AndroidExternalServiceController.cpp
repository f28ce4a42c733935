/*
 * Reaches Android's Java classes through the zensdk wrappers: it finds the current activity, hands
 * it to a native provider object and starts store pages from it. HostActivity is the common source
 * of the activity for the member calls, while the static OpenStorePage works with whichever
 * activity it is given.
 */
#include "game/services/AndroidExternalServiceController.h"

namespace zentoro {

AndroidExternalServiceController& AndroidExternalServiceController::Instance() {
  if (!instance) instance = std::make_unique<AndroidExternalServiceController>();
  return *instance;
}

zensdk::JavaObject AndroidExternalServiceController::HostActivity() {
  if (_HostActivity) return _HostActivity;
  // The class handle is a local: it is released however the call ends.
  zensdk::AndroidJavaClass player(zensdk::AndroidJavaClass::kPlayerClass);
  zensdk::JavaValue activity = player.GetStatic("currentActivity");
  // Stored only when the field holds an object; otherwise _HostActivity stays empty and the next
  // call asks Java again.
  if (auto* object = std::get_if<zensdk::JavaObject>(&activity)) _HostActivity = *object;
  return _HostActivity;
}

void AndroidExternalServiceController::InitializeBasicSDKs() {
  zensdk::AndroidJavaObject provider("com.parvel.natives.ExternalServiceProvider",
                                     {HostActivity()});
  _nativeExternalServiceProvider = provider.Get();
}

void AndroidExternalServiceController::OpenAndroidApp(const std::string& id) {
  OpenStorePage(HostActivity(), id);
}

void AndroidExternalServiceController::OpenStorePage(const zensdk::JavaObject& activity,
                                                     const std::string& id) {
  zensdk::AndroidJavaClass uriClass("android.net.Uri");
  // kStoreAddress ends in "id=", so appending the package name completes the address.
  zensdk::JavaValue uri = uriClass.CallStatic("parse", {std::string(kStoreAddress) + id});
  zensdk::AndroidJavaClass intentClass("android.content.Intent");
  zensdk::JavaValue action = intentClass.GetStatic("ACTION_VIEW");
  zensdk::AndroidJavaObject intent("android.content.Intent", {action, uri});
  zensdk::AndroidJavaObject(activity).Call("startActivity", {intent.Get()});
}

}  // namespace zentoro
