#pragma once
#include <cstddef>
#include <memory>

namespace zen {

class SceneObject;

// A handle to a scene object or to one of its components. It reads as none once the
// object has been removed, so "does the ball still exist" is a handle test.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<SceneObject>& owner, T* target) : owner_(owner), target_(target) {}

  T* Get() const;
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = Ref(); }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
  }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  std::weak_ptr<SceneObject> owner_;
  T* target_ = nullptr;
};

using ObjectRef = Ref<SceneObject>;

}  // namespace zen
