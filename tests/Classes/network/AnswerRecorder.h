#pragma once

#include <string>

#include "Classes/network/GameServerCallback.h"
#include "Classes/network/GameServerHelper.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// The caller's side of a request in the client tests: a target object whose member
// callback counts its calls and keeps the last argument. Main thread.
class AnswerRecorder : public engine::Ref {
 public:
  static engine::RefPtr<AnswerRecorder> create() {
    return engine::RefPtr<AnswerRecorder>::adopt(new AnswerRecorder());
  }

  void onAnswer(engine::Ref* argument) {
    ++calls;
    last = engine::RefPtr<engine::Ref>(argument);
  }
  static GameServerHelper::Callback callback() { return GameServerCallback::member(&AnswerRecorder::onAnswer); }

  template <typename T>
  T* lastAs() const {
    return dynamic_cast<T*>(last.get());
  }

  int calls = 0;
  engine::RefPtr<engine::Ref> last;

 private:
  AnswerRecorder() = default;
};
