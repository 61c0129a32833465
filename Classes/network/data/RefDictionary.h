#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "Classes/network/data/RefString.h"

// The engine dictionary handed to callers as one object argument: string keys to retained
// engine objects (gift permissions by social-network id, offer fields as strings, an icon
// with its URL). Ordered by key; main thread.
class RefDictionary : public engine::Ref {
 public:
  static engine::RefPtr<RefDictionary> create() {
    return engine::RefPtr<RefDictionary>::adopt(new RefDictionary());
  }

  void setObject(const std::string& key, engine::RefPtr<engine::Ref> object) { items_[key] = std::move(object); }
  void setString(const std::string& key, std::string text) { items_[key] = RefString::create(std::move(text)); }
  engine::Ref* objectForKey(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : it->second.get();
  }
  template <typename T>
  T* get(const std::string& key) const {
    return dynamic_cast<T*>(objectForKey(key));
  }
  // The text stored under the key; empty when absent or not a string.
  std::string stringForKey(const std::string& key) const {
    const RefString* s = get<RefString>(key);
    return s ? s->getString() : std::string();
  }
  std::size_t count() const { return items_.size(); }
  const std::map<std::string, engine::RefPtr<engine::Ref>>& objects() const { return items_; }

 private:
  RefDictionary() = default;
  std::map<std::string, engine::RefPtr<engine::Ref>> items_;
};
