#pragma once

#include <string>

namespace engine {

class EditBox;

// Told about an edit box's editing: start, each change of the text, the end, and the
// return key (the player confirming the text). Usually the popup that owns the box; the
// box does not own it. Main thread.
class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* box) { (void)box; }
  virtual void editBoxTextChanged(EditBox* box, const std::string& text) { (void)box; (void)text; }
  virtual void editBoxEditingDidEnd(EditBox* box) { (void)box; }
  virtual void editBoxReturn(EditBox* box) = 0;
};

}  // namespace engine
