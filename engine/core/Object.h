#pragma once
// Base of every engine object (scene objects, components, assets) and the weak handle that
// game code keeps instead of raw pointers: a Ref reads as none once its object is destroyed.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class Object;

namespace detail {
struct ObjectControl {
  Object* ptr = nullptr;
};
}  // namespace detail

// Raised when code dereferences a handle whose object has been destroyed.
class MissingReferenceException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object {
 public:
  Object();
  explicit Object(std::string name);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Virtual so that a component, named after its object, reports that name wherever it is
  // seen as a plain Object (log contexts, finds).
  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string n) { name_ = std::move(n); }
  std::int32_t GetInstanceID() const { return instanceId_; }

  // True until the object is torn down (destroyed or deleted).
  bool IsAlive() const { return control_->ptr != nullptr; }

  const std::shared_ptr<detail::ObjectControl>& Control() const { return control_; }

 protected:
  // Called by the owner when the object is destroyed but its memory is kept a little longer:
  // every handle reads as none from here on.
  void MarkDestroyed() { control_->ptr = nullptr; }

 private:
  std::string name_;
  std::int32_t instanceId_;
  std::shared_ptr<detail::ObjectControl> control_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {  // NOLINT: implicit, like assigning an object to a field
    if (p) control_ = static_cast<const Object*>(p)->Control();
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.GetUnchecked()), control_(o.ControlBlock()) {}

  T* Get() const { return Alive() ? ptr_ : nullptr; }
  T* operator->() const {
    if (!Alive()) throw MissingReferenceException("The object has been destroyed but you are still trying to access it.");
    return ptr_;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Alive(); }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return !Alive(); }
  bool operator==(const T* p) const { return Get() == p; }

  template <typename U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  T* GetUnchecked() const { return ptr_; }
  const std::shared_ptr<detail::ObjectControl>& ControlBlock() const { return control_; }

 private:
  bool Alive() const { return control_ && control_->ptr != nullptr; }
  T* ptr_ = nullptr;
  std::shared_ptr<detail::ObjectControl> control_;
};

}  // namespace engine
