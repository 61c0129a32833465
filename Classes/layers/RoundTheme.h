#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/actions/Animate.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "libs/GameUtils/include/SafeFormat.h"

// Builds the nodes of the room screen and its popups from named theme descriptors
// (pictures, buttons, labels, sounds, messages), in one place, so the layers of the round
// only name what they show. A descriptor the theme lacks still gives a working node: a
// button without a picture keeps a touchable box of kFallbackButtonSize at the fallback
// position, a label uses the shipped font.
//
// Stateless; main thread (it creates nodes and plays sounds).
class RoundTheme {
 public:
  static constexpr float kFallbackButtonSize = 36.0f;

  // The room's theme takes precedence over the shared layout for `room` > 0.
  static void setRoom(int room);

  static engine::RefPtr<engine::MenuItemImage> button(const std::string& name, const engine::Vec2& fallback,
                                                      engine::MenuItem::Callback callback);
  static engine::RefPtr<engine::Sprite> sprite(const std::string& name, const engine::Vec2& fallback);
  // The descriptor's pictures: normal, pressed, disabled (empty names when it has none).
  static std::array<std::string, 3> images(const std::string& name);
  // The position a descriptor gives, or `fallback` when no resources hold it.
  static engine::Vec2 position(const std::string& name, const engine::Vec2& fallback);
  // The same with `value` put into a picture name pattern ("star%d.png").
  static engine::RefPtr<engine::Sprite> spriteWithInt(const std::string& name, const engine::Vec2& fallback,
                                                      int value);
  // A sprite playing the frame animation of an animation descriptor forever, `pause` seconds
  // between rounds; a plain sprite when the descriptor has no frames to play.
  static engine::RefPtr<engine::Sprite> animatedSprite(const std::string& name, const engine::Vec2& fallback,
                                                       float pause = 0.0f);
  static engine::RefPtr<engine::Label> label(const std::string& name, const engine::Vec2& fallback,
                                             const std::string& text = "");
  // The same for nodes the caller lays out in a row (one descriptor, several slots): the
  // node stands at `position` whatever position the descriptor gives; pictures, font,
  // size and colour still come from the descriptor.
  static engine::RefPtr<engine::MenuItemImage> buttonAt(const std::string& name, const engine::Vec2& position,
                                                        engine::MenuItem::Callback callback);
  static engine::RefPtr<engine::Sprite> spriteAt(const std::string& name, const engine::Vec2& position);
  static engine::RefPtr<engine::Label> labelAt(const std::string& name, const engine::Vec2& position,
                                               const std::string& text = "");
  // A symbol at rest, from its theme entry ("symbolsArray"), as the reels show it: the
  // first cell of its animation's sprite sheet; an empty sprite without an entry or picture.
  static engine::RefPtr<engine::Sprite> symbolSprite(const engine::ValueMap* entry);
  // A sprite resting on the first frame of an animation descriptor (a plain sprite of the
  // picture when it has no frames), and one run of its frames (null without frames).
  static engine::RefPtr<engine::Sprite> animationSprite(const std::string& name, const engine::Vec2& fallback);
  static engine::RefPtr<engine::Animate> animateOnce(const std::string& name);
  // The printf format of a label descriptor, or `fallback`.
  static std::string format(const std::string& name, const std::string& fallback);
  // Formats one real / int with the label's format (its fallback when it has none).
  static std::string formatFloat(const std::string& name, const std::string& fallback, double value);
  static std::string formatInt(const std::string& name, const std::string& fallback, int value);
  // The picture of an image descriptor with one integer put into its name ("star%d.png"),
  // the name as it is when it holds no such conversion; empty when the theme has none.
  static std::string imageWithInt(const std::string& name, int value);
  // Plays the sound descriptor's file; nothing when it names none.
  static void playSound(const std::string& name);
  static std::string soundFile(const std::string& name);
  // A message of the room's table, else the game's; empty when neither has it.
  static std::string message(const std::string& key);
  // The same filled with `args` (checked against the stored format: empty on a mismatch).
  static std::string messageWith(const std::string& key, const std::vector<GameUtils::SafeFormat::Arg>& args);
};
