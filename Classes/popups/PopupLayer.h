#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

// Base of the full-screen panels that live on the lobby (the gift inbox, sending gifts,
// invitations): invisible until shown, it slides in from below the screen and shrinks away
// when closed. While visible it takes every touch that its own controls (registered with
// addTouchChild, offered touches first) leave, so nothing under the panel reacts.
// Created by the lobby, one of each, and kept while the lobby lives. Main thread.
class PopupLayer : public engine::Layer {
 public:
  enum PopupID { kNone = 0, kSendGift = 2, kReceiveGift = 3, kInvite = 4 };
  static constexpr int kDefaultTouchPriority = -1024;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kSlideEaseRate = 5.0f;
  static constexpr float kShrinkSeconds = 0.3f;

  PopupLayer() = default;
  explicit PopupLayer(int touchPriority) : priority_(touchPriority) {}

  bool init() override;
  bool init(PopupID id);

  // Slides in from below over 0.5 s (ease-out 5.0) and plays "popupSound"; `done` runs
  // when the slide ends.
  virtual void show();
  void show(std::function<void()> done);
  // Shrinks away over 0.3 s, then remove().
  virtual void closePopup();
  // Hidden (and left in place for the next show).
  void remove();

  PopupID getPopupId() const { return id_; }
  int getEventPriority() const { return priority_; }
  void setEventPriority(int priority);

  bool onTouchBegan(engine::Touch* touch) override;

 protected:
  // Adds a control that takes touches (a menu, a table, a text field) ahead of the panel.
  void addTouchChild(const engine::RefPtr<engine::Layer>& child, int z = 0);
  void forgetTouchChild(engine::Layer* child);

 private:
  int priority_ = kDefaultTouchPriority;
  PopupID id_ = kNone;
  engine::Vec2 restPosition_;
  bool restKnown_ = false;
  std::vector<engine::RefPtr<engine::Layer>> touchChildren_;
};
