#pragma once

#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// The engine string handed to callers as one object argument ("NEW_USER", a result code,
// a request URL). Immutable once made; main thread.
class RefString : public engine::Ref {
 public:
  static engine::RefPtr<RefString> create(std::string text) {
    return engine::RefPtr<RefString>::adopt(new RefString(std::move(text)));
  }
  const std::string& getString() const { return text_; }

 private:
  explicit RefString(std::string text) : text_(std::move(text)) {}
  std::string text_;
};
