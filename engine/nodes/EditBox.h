#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/EditBoxDelegate.h"
#include "engine/scene/Layer.h"

namespace engine {

class Label;
class Touch;

// A one-line text field: its text (or, while empty, the placeholder in its own colour)
// drawn with a font, size and colour inside a box of the given size, on an optional
// background node. A tap on the box starts editing; the host then routes typed text,
// backspace and return to the focused box (`getFocused()`). Return ends editing and calls
// the delegate's `editBoxReturn`. A maximum length (in characters) may be set; the
// password flag shows dots instead of the text. Placed like any node (anchor at the
// centre). One box is edited at a time. Main thread.
class EditBox : public Layer {
 public:
  EditBox() = default;
  static RefPtr<EditBox> create(const Size& size, RefPtr<Node> background = nullptr);

  bool initWithSize(const Size& size, RefPtr<Node> background);

  void setText(const std::string& text);
  const std::string& getText() const { return text_; }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setFont(const std::string& fontFile, float size);
  void setFontColor(const Color3B& color);
  void setPlaceholderFontColor(const Color3B& color);
  // 0: no limit.
  void setMaxLength(int characters) { maxLength_ = characters; }
  int getMaxLength() const { return maxLength_; }
  void setPassword(bool on);
  void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
  EditBoxDelegate* getDelegate() const { return delegate_; }
  // What is drawn: the text (or dots) or the placeholder.
  Label* getDisplayLabel() const { return label_.get(); }

  // Editing, as the host's keyboard drives it.
  void beginEditing();
  void endEditing();
  bool isEditing() const { return getFocused() == this; }
  void insertText(const std::string& utf8);
  void deleteBackward();
  void sendReturn();
  static EditBox* getFocused();

  bool onTouchBegan(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onExit() override;

 protected:
  ~EditBox() override;

 private:
  void refresh();
  bool inside(Touch* touch) const;

  std::string text_;
  std::string placeholder_;
  Color3B fontColor_ = Color3B::white();
  Color3B placeholderColor_{166, 166, 166};
  int maxLength_ = 0;
  bool password_ = false;
  EditBoxDelegate* delegate_ = nullptr;
  RefPtr<Node> background_;
  RefPtr<Label> label_;
};

}  // namespace engine
