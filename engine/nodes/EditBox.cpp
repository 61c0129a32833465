/*
 * Keeps a string, shows it through a child label, and tracks which box is being edited in one
 * file-level pointer that the boxes share. Setters store their value and call refresh(), which
 * picks what the label shows. A touch that ends inside takes the focus; insertText, deleteBackward
 * and sendReturn do nothing without it. Delegate calls come after the state has changed, so a
 * handler sees the new text and focus.
 */
#include "engine/nodes/EditBox.h"

#include "engine/nodes/Label.h"
#include "engine/render/Utf8.h"
#include "engine/touch/Touch.h"

namespace engine {

namespace {

EditBox* focused = nullptr;

// Counts characters rather than bytes by stepping from one character start to the next.
std::size_t characters(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < s.size(); ++n) pos += utf8::length(s, pos);
  return n;
}

constexpr float kPadding = 4.0f;

}  // namespace

RefPtr<EditBox> EditBox::create(const Size& size, RefPtr<Node> background) {
  RefPtr<EditBox> box = RefPtr<EditBox>::adopt(new EditBox());
  if (!box->initWithSize(size, std::move(background))) return nullptr;
  return box;
}

EditBox::~EditBox() {
  // The shared pointer owns nothing, so it must not outlive the box. No delegate call is made
  // here.
  if (focused == this) focused = nullptr;
}

bool EditBox::initWithSize(const Size& size, RefPtr<Node> background) {
  if (!Layer::init()) return false;
  setContentSize(size);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setTouchPriority(0);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  if (background) {
    background_ = std::move(background);
    background_->setAnchorPoint(Vec2(0.5f, 0.5f));
    background_->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    addChild(background_, -1);
  }
  label_ = Label::createWithTTF("", "", size.height * 0.6f);
  label_->setAnchorPoint(Vec2(0.0f, 0.5f));
  label_->setPosition(Vec2(kPadding, size.height * 0.5f));
  addChild(label_);
  // Needed although nothing is set yet: it gives the label the placeholder's colour.
  refresh();
  return true;
}

void EditBox::refresh() {
  if (!label_) return;
  if (text_.empty()) {
    label_->setString(placeholder_);
    label_->setColor(placeholderColor_);
    return;
  }
  if (password_) {
    std::string dots;
    // One dot for each character, not each byte: "aé" is three bytes but shows two dots.
    for (std::size_t i = characters(text_); i > 0; --i) dots += "\u2022";
    label_->setString(dots);
  } else {
    label_->setString(text_);
  }
  label_->setColor(fontColor_);
}

void EditBox::setText(const std::string& text) {
  text_ = text;
  if (maxLength_ > 0) {
    std::size_t pos = 0, n = 0;
    // Cuts on a character boundary. With a limit of 2, "aéb" moves pos to 1 and then 3, so the
    // three bytes of "aé" stay.
    while (pos < text_.size() && n < static_cast<std::size_t>(maxLength_)) {
      pos += utf8::length(text_, pos);
      ++n;
    }
    text_.resize(pos);
  }
  refresh();
}

void EditBox::setPlaceHolder(const std::string& text) {
  placeholder_ = text;
  refresh();
}

void EditBox::setFont(const std::string& fontFile, float size) {
  label_->setFontName(fontFile);
  label_->setFontSize(size);
}

void EditBox::setFontColor(const Color3B& color) {
  fontColor_ = color;
  refresh();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
  placeholderColor_ = color;
  refresh();
}

void EditBox::setPassword(bool on) {
  password_ = on;
  refresh();
}

EditBox* EditBox::getFocused() { return focused; }

void EditBox::beginEditing() {
  if (focused == this) return;
  // The old box ends first, so its delegate hears the end before the new box's delegate hears the
  // start.
  if (focused != nullptr) focused->endEditing();
  focused = this;
  if (delegate_ != nullptr) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
  if (focused != this) return;
  // Cleared before the delegate call, so a handler that calls endEditing() again returns at once
  // instead of recursing.
  focused = nullptr;
  if (delegate_ != nullptr) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::insertText(const std::string& utf8Text) {
  if (!isEditing() || utf8Text.empty()) return;
  std::string before = text_;
  setText(text_ + utf8Text);
  // Text cut off by the length limit may leave the string as it was, and then no change is
  // reported.
  if (text_ != before && delegate_ != nullptr) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::deleteBackward() {
  if (!isEditing() || text_.empty()) return;
  std::size_t last = 0;
  // After the loop, last is the start of the final character: for "aé" it is 1, so both bytes of
  // "é" go.
  for (std::size_t pos = 0; pos < text_.size(); pos += utf8::length(text_, pos)) last = pos;
  text_.resize(last);
  refresh();
  if (delegate_ != nullptr) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::sendReturn() {
  if (!isEditing()) return;
  RefPtr<Ref> self(this);  // the delegate may close the popup holding the box
  endEditing();
  // The end-of-editing call comes first, and delegate_ is read again after it, so a handler that
  // clears the delegate there gets no return call.
  if (delegate_ != nullptr) delegate_->editBoxReturn(this);
}

bool EditBox::inside(Touch* touch) const {
  Vec2 local = convertToNodeSpace(touch->getLocation());
  const Size& s = getContentSize();
  return Rect(0, 0, s.width, s.height).containsPoint(local);
}

bool EditBox::onTouchBegan(Touch* touch) {
  if (!isVisibleInTree()) return false;
  if (inside(touch)) return true;
  endEditing();  // a tap elsewhere closes the keyboard
  return false;
}

void EditBox::onTouchEnded(Touch* touch) {
  // Focus waits for the release, so a finger that slides off the box before lifting does not start
  // editing.
  if (inside(touch)) beginEditing();
}

void EditBox::onExit() {
  // A box leaving the scene gives up the focus, so typed text no longer reaches it.
  endEditing();
  Layer::onExit();
}

}  // namespace engine
