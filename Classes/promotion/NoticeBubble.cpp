/*
 * Shows a count over a picture and hides the whole node when the count is 0 or less.
 */
#include "Classes/promotion/NoticeBubble.h"

#include "Classes/popups/PopupResources.h"

engine::RefPtr<NoticeBubble> NoticeBubble::create() { return engine::makeInitialised<NoticeBubble>(); }

engine::RefPtr<NoticeBubble> NoticeBubble::create(const std::string& picture, const std::string& label) {
  auto bubble = engine::RefPtr<NoticeBubble>::adopt(new NoticeBubble());
  // The names must be set before init(), which looks up the picture and label by them.
  bubble->pictureName_ = picture;
  bubble->labelName_ = label;
  return bubble->init() ? bubble : nullptr;
}

bool NoticeBubble::init() {
  if (!engine::Node::init()) return false;
  setName("noticeBubble");
  picture_ = PopupResources::sprite(pictureName_);
  label_ = PopupResources::label(labelName_, "0");
  if (!picture_ || !label_) return false;
  addChild(picture_, 0);
  addChild(label_, 1);
  // Runs after both parts exist, since setTotal() writes to label_; a new badge therefore starts
  // hidden.
  setTotal(0);
  return true;
}

void NoticeBubble::setTotal(int count) {
  total_ = count;
  label_->setString(std::to_string(count));
  setVisible(count > 0);
}
