#pragma once

#include <functional>
#include <string>

#include "Classes/layers/OverlayLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/MenuItemToggle.h"

// Base of the full-screen popups of the spin round: an overlay with its own button menu
// (offered touches before the overlay itself, so its buttons work while it is shown), a
// continuation run when it closes, and content built the first time the overlay queue makes
// it visible, so popups waiting their turn start their timing only when they are seen.
//
// Created by the room scene (or the popup that opens it) and added to the running scene as
// an overlay; main thread.
class RoundPopupLayer : public OverlayLayer {
 public:
  using Continuation = std::function<void()>;

  bool init() override;
  void setVisible(bool visible) override;

  void setContinuation(Continuation next) { continuation_ = std::move(next); }
  // When set, the continuation runs only while the guard answers true (its owner is gone
  // otherwise).
  void setGuard(std::function<bool()> guard) { guard_ = std::move(guard); }
  // Hides and removes the popup through the overlay queue, then runs the continuation.
  void close();
  bool isClosed() const { return closed_; }
  bool isBuilt() const { return built_; }

  engine::Menu* getMenu() const { return menu_.get(); }
  engine::MenuItemImage* getButton(const std::string& name) const;
  engine::MenuItemToggle* getSwitch(const std::string& name) const;

 protected:
  // Called once, when the popup is first visible.
  virtual void buildContent() {}
  // Builds now (popups whose content depends on values set before they show).
  void buildNow();
  engine::MenuItemImage* addButton(const std::string& name, const engine::Vec2& fallback,
                                   std::function<void()> action);
  // A button the popup lays out itself (one descriptor for several): it stands at
  // `position`, whatever the descriptor says.
  engine::MenuItemImage* addButtonAt(const std::string& name, const engine::Vec2& position,
                                     std::function<void()> action);
  // A two-state switch from one button descriptor: state 0 shows its normal picture (off),
  // state 1 its selected one (on); each tap flips it and tells `action` the new state.
  engine::MenuItemToggle* addSwitch(const std::string& name, const engine::Vec2& fallback,
                                    std::function<void(bool on)> action);
  // Runs `fn` once after `seconds` (the popup's own timing).
  void after(float seconds, std::function<void()> fn);

 private:
  engine::RefPtr<engine::Menu> menu_;
  Continuation continuation_;
  std::function<bool()> guard_;
  bool built_ = false;
  bool closed_ = false;
};
