#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/touch/KeyDelegate.h"
#include "engine/touch/KeyDispatcher.h"
#include "engine/touch/TouchDelegate.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

// A full-screen node that can take touches and the back key. With touch enabled it is a
// targeted delegate of the director's touch dispatcher, at its priority and swallowing
// setting, while it is running; with the keypad enabled it receives the back key.
// Subclasses override the TouchDelegate / KeyDelegate methods. Main thread only.
class Layer : public Node, public TouchDelegate, public KeyDelegate {
 public:
  static RefPtr<Layer> create();
  bool init() override;

  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // Lower values are offered touches first.
  void setTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority_; }
  void setSwallowsTouches(bool swallows);
  bool isSwallowsTouches() const { return swallowsTouches_; }

  void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return keypadEnabled_; }

  void onEnter() override;
  void onExit() override;

 protected:
  ~Layer() override;

 private:
  void registerTouch();
  void unregisterTouch();
  void registerKeys();
  void unregisterKeys();

  bool touchEnabled_ = false;
  int touchPriority_ = 0;
  bool swallowsTouches_ = true;
  bool keypadEnabled_ = false;
  RefPtr<TouchDispatcher> touchDispatcher_;  // where it is registered, if anywhere
  RefPtr<KeyDispatcher> keyDispatcher_;
};

}  // namespace engine
