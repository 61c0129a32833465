#pragma once

#include <string>

#include "Classes/layers/OverlayLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"

// The alert box: background "alertPopupImgBg", title "alertPopupLabelTitle", message
// "alertPopupLabelMsg" and one OK button "alertPopupBtnOk" that closes it.
//
// Created (and retained) by KVScene::init for its scene; main thread.
class AlertPopupLayer : public OverlayLayer {
 public:
  static engine::RefPtr<AlertPopupLayer> create();
  bool init() override;

  void setTitle(const std::string& title);
  void setMessage(const std::string& message);
  // Hides the alert and resumes the running room's automatic spinning.
  void confirm();

  engine::Label* getTitleLabel() const { return title_.get(); }
  engine::Label* getMessageLabel() const { return message_.get(); }
  engine::MenuItemImage* getOkButton() const { return ok_.get(); }

 protected:
  AlertPopupLayer() = default;
  template <typename T, typename... Args>
  friend engine::RefPtr<T> engine::makeInitialised(Args&&...);

 private:
  engine::RefPtr<engine::Label> title_;
  engine::RefPtr<engine::Label> message_;
  engine::RefPtr<engine::MenuItemImage> ok_;
};
