#pragma once
// Ref<T>: a weak reference to a scene object or a component. It reads as empty
// once the target has been removed (removal completes at the end of the frame
// in which destroy() was called), so grids and slot fields never dangle.

#include <cassert>
#include <memory>

namespace eng {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) ptr_ = std::static_pointer_cast<T>(target->shared_from_this());
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  // The target, or nullptr once it has been removed. Valid until the next removal phase.
  T* get() const { return ptr_.expired() ? nullptr : ptr_.lock().get(); }
  // Reaching through an empty Ref is a programmer error: test it (or use get()) first.
  T* operator->() const {
    T* t = get();
    assert(t && "Ref used after its target was removed");
    return t;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return !ptr_.expired(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { ptr_.reset(); }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace eng
