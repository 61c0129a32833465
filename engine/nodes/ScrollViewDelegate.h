#pragma once

namespace engine {

class ScrollView;

// Told when a scroll view's content moves (by a drag, an animation or a call). Usually
// the screen that owns the view; the view does not own its delegate. Main thread.
class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
};

}  // namespace engine
