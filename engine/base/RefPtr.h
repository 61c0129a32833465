#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// Owning smart pointer for `Ref` objects.
//
// `RefPtr<T>::adopt(p)` takes over the reference a fresh object was created with;
// constructing from a raw pointer retains it (a second owner). `create(...)` helpers
// below build, initialise and adopt in one step and give null when `init` fails.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* p) : p_(p) {
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  RefPtr(RefPtr<U>&& o) noexcept : p_(static_cast<T*>(o.detach())) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  // Takes over the creator's reference of a freshly made object.
  static RefPtr adopt(T* p) {
    RefPtr r;
    r.p_ = p;
    return r;
  }

  void reset() {
    if (p_) std::exchange(p_, nullptr)->release();
  }
  // Gives up ownership without releasing; the caller now owns one reference.
  T* detach() { return std::exchange(p_, nullptr); }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

  template <typename U>
  bool operator==(const RefPtr<U>& o) const { return p_ == o.get(); }
  bool operator==(const T* o) const { return p_ == o; }
  bool operator==(std::nullptr_t) const { return p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

template <typename T, typename U>
RefPtr<T> static_pointer_cast(const RefPtr<U>& p) {
  return RefPtr<T>(static_cast<T*>(p.get()));
}
template <typename T, typename U>
RefPtr<T> dynamic_pointer_cast(const RefPtr<U>& p) {
  return RefPtr<T>(dynamic_cast<T*>(p.get()));
}

// Builds a T with its arguments passed to `init`; null when `init` returns false.
// T needs a default constructor reachable from here and `bool init(Args...)`.
template <typename T, typename... Args>
RefPtr<T> makeInitialised(Args&&... args) {
  RefPtr<T> p = RefPtr<T>::adopt(new T());
  if (!p->init(std::forward<Args>(args)...)) return nullptr;
  return p;
}

}  // namespace engine

template <typename T>
struct std::hash<engine::RefPtr<T>> {
  std::size_t operator()(const engine::RefPtr<T>& p) const noexcept { return std::hash<T*>()(p.get()); }
};
