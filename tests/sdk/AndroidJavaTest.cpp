#include "sdk/android/AndroidJava.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/RecordingUrlOpener.h"

namespace zensdk {
namespace {

// Follows the usual Android sequence: parse the address to a Uri, build a view intent from the
// action and that Uri, then start it from the player's current activity. The address must come out
// unchanged at the URL opener.
TEST(AndroidJava, AViewIntentForAStoreAddressGoesToTheUrlOpener) {
  zentest::RecordingUrlOpener browser;
  zen::Log::SetEcho(false);

  AndroidJavaClass uri("android.net.Uri");
  JavaValue parsed = uri.CallStatic("parse", {std::string("market://details?id=com.maker.game")});
  JavaValue action = AndroidJavaClass("android.content.Intent").GetStatic("ACTION_VIEW");
  AndroidJavaObject intent("android.content.Intent", {action, parsed});
  JavaValue activity =
      AndroidJavaClass(AndroidJavaClass::kPlayerClass).GetStatic("currentActivity");
  AndroidJavaObject(std::get<JavaObject>(activity)).Call("startActivity", {intent.Get()});

  EXPECT_EQ(browser.Opened(), "market://details?id=com.maker.game\n");
  EXPECT_TRUE(
      zen::Log::Contains("Android bridge: startActivity android.intent.action.VIEW "
                         "market://details?id=com.maker.game"));
  zen::Log::SetEcho(true);
}

// Each lookup fails at a different step: class, static method, static field, constructor
// arguments, an empty object and missing call arguments. ACTION_SEND and fromFile exist on real
// Android, but the bridge covers a smaller set.
TEST(AndroidJava, WhatTheBridgeDoesNotKnowThrowsAsJavaWould) {
  EXPECT_THROW(AndroidJavaClass("com.example.Missing"), AndroidJavaException);
  EXPECT_THROW(AndroidJavaClass("android.net.Uri").CallStatic("fromFile", {}),
               AndroidJavaException);
  EXPECT_THROW(AndroidJavaClass("android.content.Intent").GetStatic("ACTION_SEND"),
               AndroidJavaException);
  EXPECT_THROW(AndroidJavaObject("android.content.Intent", {1, 2}), AndroidJavaException);
  EXPECT_THROW(AndroidJavaObject(JavaObject{}), AndroidJavaException);
  JavaValue activity =
      AndroidJavaClass(AndroidJavaClass::kPlayerClass).GetStatic("currentActivity");
  EXPECT_THROW(AndroidJavaObject(std::get<JavaObject>(activity)).Call("startActivity", {}),
               AndroidJavaException);
  // Contrast to the failures above: this class is known and accepts the activity as its argument.
  AndroidJavaObject provider("com.parvel.natives.ExternalServiceProvider", {activity});
  EXPECT_EQ(provider.ClassName(), "com.parvel.natives.ExternalServiceProvider");
}

}  // namespace
}  // namespace zensdk
