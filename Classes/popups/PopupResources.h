#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "libs/GameUtils/include/SafeFormat.h"

// Builds the elements of the scene-flow popups (loading, alert, system popups, room unlock
// and upgrade offers) from the named descriptors of the shared layout, and reads their
// texts from the game's message table. A descriptor the layout lacks still gives a working
// node: a picture-less button keeps a touchable box, a label the shipped font.
//
// Stateless; main thread.
class PopupResources {
 public:
  static constexpr float kFallbackButtonSize = 36.0f;
  static constexpr const char* kFallbackFont = "fonts/DejaVuSans.ttf";

  static engine::RefPtr<engine::Sprite> sprite(const std::string& name);
  // Normal, selected and disabled pictures of the descriptor, at its position.
  static engine::RefPtr<engine::MenuItemImage> button(const std::string& name, engine::MenuItem::Callback callback);
  // Font, size, box, alignment, colour and position of the label descriptor.
  static engine::RefPtr<engine::Label> label(const std::string& name, const std::string& text = "");
  // A menu for overlay buttons: it sees touches before the overlay that holds it.
  static engine::RefPtr<engine::Menu> overlayMenu();

  // The text of `key` in the game's message table (GameUtils::MessageSource).
  static std::string message(const std::string& key);
  // `format` filled with the arguments; the format itself when it does not fit them (a
  // message is data and may not match what the code passes).
  static std::string formatted(const std::string& format, const std::vector<GameUtils::SafeFormat::Arg>& args);
};
