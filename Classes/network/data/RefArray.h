#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// The engine array handed to callers as one object argument: an ordered list of retained
// engine objects (rooms, gifts, products). Created by whoever fills it; main thread.
class RefArray : public engine::Ref {
 public:
  static engine::RefPtr<RefArray> create() { return engine::RefPtr<RefArray>::adopt(new RefArray()); }

  void addObject(engine::RefPtr<engine::Ref> object) { items_.push_back(std::move(object)); }
  std::size_t count() const { return items_.size(); }
  engine::Ref* objectAtIndex(std::size_t i) const { return i < items_.size() ? items_[i].get() : nullptr; }
  // Typed element, null when out of range or of another type.
  template <typename T>
  T* at(std::size_t i) const {
    return dynamic_cast<T*>(objectAtIndex(i));
  }
  void removeAllObjects() { items_.clear(); }
  const std::vector<engine::RefPtr<engine::Ref>>& objects() const { return items_; }

 private:
  RefArray() = default;
  std::vector<engine::RefPtr<engine::Ref>> items_;
};
