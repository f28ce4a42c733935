#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace zensdk {

class JavaObjectState;

// A Java object handle: none, or a live object of one of the bridge's classes.
using JavaObject = std::shared_ptr<JavaObjectState>;
// An argument or a result of a Java call.
using JavaValue = std::variant<std::monostate, std::string, int, JavaObject>;

// A failed Java call: a class, method or field that does not exist, or wrong arguments.
class AndroidJavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bridge to the Android side as the game calls it: classes by their Java names,
// static calls and fields, object construction and instance calls. On the desktop the
// classes the game uses are played by small local ones:
//   android.net.Uri                 parse(text) keeps the address
//   android.content.Intent          (action, uri); the static field ACTION_VIEW
//   the engine's player class       its static field "currentActivity", the activity,
//                                   whose startActivity(intent) opens a VIEW intent's
//                                   address with the system URL opener and logs it
//   com.parvel.natives.ExternalServiceProvider  constructed with the activity; logs
// Anything else throws AndroidJavaException, as the real bridge would.
class AndroidJavaClass {
 public:
  // Throws AndroidJavaException for a class the bridge does not know.
  explicit AndroidJavaClass(const std::string& className);
  JavaValue CallStatic(const std::string& method, const std::vector<JavaValue>& args);
  JavaValue GetStatic(const std::string& field);
  const std::string& Name() const { return name_; }

  // The class that holds the running activity in its static field "currentActivity".
  static constexpr const char* kPlayerClass = "org.zentoro.engine.GamePlayer";

 private:
  std::string name_;
};

class AndroidJavaObject {
 public:
  // Constructs a Java object; throws AndroidJavaException for an unknown class or
  // arguments its constructor does not take.
  AndroidJavaObject(const std::string& className, const std::vector<JavaValue>& args);
  explicit AndroidJavaObject(JavaObject object);

  JavaValue Call(const std::string& method, const std::vector<JavaValue>& args);
  const JavaObject& Get() const { return object_; }
  const std::string& ClassName() const;

 private:
  JavaObject object_;
};

// The state of a bridged object (its class and the values it holds).
class JavaObjectState {
 public:
  std::string className;
  std::vector<JavaValue> fields;
};

}  // namespace zensdk
