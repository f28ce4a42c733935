/*
 * Answers Java calls by comparing class, method and field names with a small fixed set and
 * building plain state records as results. To open an address, Uri.parse makes a Uri record, an
 * Intent record is built from an action string and that Uri, and startActivity on the current
 * activity reads both back. Arguments are checked while a record is built, so later code reads its
 * fields by position. A name or argument that matches nothing ends in an AndroidJavaException.
 */
#include "sdk/android/AndroidJava.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace zensdk {

namespace {

constexpr const char* kUri = "android.net.Uri";
constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kActivity = "android.app.Activity";
constexpr const char* kProvider = "com.parvel.natives.ExternalServiceProvider";
constexpr const char* kActionView = "android.intent.action.VIEW";

// Separates a class that does not exist from one that merely lacks the requested member; a class
// added here also needs its own branches in the calls below.
bool Known(const std::string& name) {
  return name == kUri || name == kIntent || name == kActivity || name == kProvider ||
         name == AndroidJavaClass::kPlayerClass;
}

// Fields have no names, only positions: a Uri holds {address}, an Intent {action, Uri}, the
// provider {activity}, and the activity holds none.
JavaObject Make(const std::string& className, std::vector<JavaValue> fields) {
  auto state = std::make_shared<JavaObjectState>();
  state->className = className;
  state->fields = std::move(fields);
  return state;
}

// The result refers into `args`, so it is valid only as long as that vector; callers copy it into
// a record at once.
const std::string& StringArg(const std::vector<JavaValue>& args, size_t i, const char* what) {
  if (i >= args.size() || !std::holds_alternative<std::string>(args[i]))
    throw AndroidJavaException(std::string(what) + ": argument " + std::to_string(i) +
                               " is not a string");
  return std::get<std::string>(args[i]);
}

const JavaObject& ObjectArg(const std::vector<JavaValue>& args, size_t i, const char* className,
                            const char* what) {
  // The order matters: index, then held type, then null, and only then is the handle dereferenced
  // to compare its class.
  if (i >= args.size() || !std::holds_alternative<JavaObject>(args[i]) ||
      !std::get<JavaObject>(args[i]) || std::get<JavaObject>(args[i])->className != className)
    throw AndroidJavaException(std::string(what) + ": argument " + std::to_string(i) +
                               " is not a " + className);
  return std::get<JavaObject>(args[i]);
}

// The one activity of the process.
const JavaObject& CurrentActivity() {
  static const JavaObject activity = Make(kActivity, {});
  return activity;
}

void StartActivity(const JavaObject& intent) {
  // These positions must match the order in which the Intent constructor below stores its action
  // and Uri, and in which Uri.parse stores the address.
  const std::string& action = std::get<std::string>(intent->fields[0]);
  const std::string& address =
      std::get<std::string>(std::get<JavaObject>(intent->fields[1])->fields[0]);
  zen::Log::Line("Android bridge: startActivity " + action + " " + address);
  // An intent with another action is logged above and goes no further.
  if (action == kActionView) zen::Application::OpenURL(address);
}

}  // namespace

AndroidJavaClass::AndroidJavaClass(const std::string& className) : name_(className) {
  if (!Known(className))
    throw AndroidJavaException("java.lang.ClassNotFoundException: " + className);
}

JavaValue AndroidJavaClass::CallStatic(const std::string& method,
                                       const std::vector<JavaValue>& args) {
  if (name_ == kUri && method == "parse") return Make(kUri, {StringArg(args, 0, "Uri.parse")});
  throw AndroidJavaException("java.lang.NoSuchMethodError: " + name_ + "." + method);
}

JavaValue AndroidJavaClass::GetStatic(const std::string& field) {
  if (name_ == kIntent && field == "ACTION_VIEW") return std::string(kActionView);
  if (name_ == kPlayerClass && field == "currentActivity") return CurrentActivity();
  throw AndroidJavaException("java.lang.NoSuchFieldError: " + name_ + "." + field);
}

AndroidJavaObject::AndroidJavaObject(const std::string& className,
                                     const std::vector<JavaValue>& args) {
  if (className == kIntent) {
    object_ =
        Make(kIntent, {StringArg(args, 0, "new Intent"), ObjectArg(args, 1, kUri, "new Intent")});
  } else if (className == kProvider) {
    object_ = Make(kProvider, {ObjectArg(args, 0, kActivity, "new ExternalServiceProvider")});
    zen::Log::Line("Android bridge: " + className + " created for the activity");
  } else {
    // A known class with no branch here, such as the Uri class, reports a missing constructor; an
    // unknown name reports a missing class.
    throw AndroidJavaException(Known(className)
                                   ? "java.lang.NoSuchMethodError: no constructor of " + className
                                   : "java.lang.ClassNotFoundException: " + className);
  }
}

AndroidJavaObject::AndroidJavaObject(JavaObject object) : object_(std::move(object)) {
  if (!object_) throw AndroidJavaException("java.lang.NullPointerException");
}

const std::string& AndroidJavaObject::ClassName() const {
  return object_->className;
}

JavaValue AndroidJavaObject::Call(const std::string& method, const std::vector<JavaValue>& args) {
  if (object_->className == kActivity && method == "startActivity") {
    StartActivity(ObjectArg(args, 0, kIntent, "startActivity"));
    // The empty variant stands for Java's void result.
    return {};
  }
  throw AndroidJavaException("java.lang.NoSuchMethodError: " + object_->className + "." + method);
}

}  // namespace zensdk
