/*
 * Turns resource names into ready nodes, texts and sounds, preferring the current room's theme to
 * the shared layout. Lookups of looks go through holder, which picks one source for a whole entry;
 * messages follow the same order through their own sources. The builders take a fallback position
 * and put a blank or plain node in place of a missing picture or font, so a screen can still be
 * assembled. The current room is one global number, so setRoom has to run before the nodes of that
 * room are built.
 */
#include "Classes/layers/RoundTheme.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "libs/GameUtils/include/AnimateResourceType.h"
#include "libs/GameUtils/include/GameResources.h"
#include "libs/GameUtils/include/GameRoomMessageSource.h"
#include "libs/GameUtils/include/MessageSource.h"

namespace {

// Zero or less means no room, and then only the shared layout and messages are searched.
int g_room = 0;

// The resources that hold `name`: the room's theme first (for a room), then the shared
// layout; null when neither has it.
engine::RefPtr<GameUtils::GameResources> holder(const std::string& name) {
  if (g_room > 0) {
    engine::RefPtr<GameUtils::GameResources> theme = GameUtils::GameResources::getInstance(g_room);
    const engine::Value* v = theme ? theme->getResourceReader().getObject(name) : nullptr;
    // An entry that is not a dictionary counts as missing, so the search goes on to the shared
    // layout.
    if (v && v->isDictionary()) return theme;
  }
  engine::RefPtr<GameUtils::GameResources> layout = GameUtils::GameResources::getInstance(true);
  const engine::Value* v = layout ? layout->getResourceReader().getObject(name) : nullptr;
  if (v && v->isDictionary()) return layout;
  return nullptr;
}

// What an image entry says, copied out so that callers need not keep the resources. found
// separates a missing entry, which gets the caller's position, from an entry that exists but names
// no picture.
struct ImageLook {
  std::string img, selected, disabled;
  engine::Vec2 position;
  bool found = false;
};

ImageLook lookupImage(const std::string& name) {
  ImageLook look;
  engine::RefPtr<GameUtils::GameResources> resources = holder(name);
  if (!resources) return look;
  engine::RefPtr<GameUtils::ImgResourceType> img = resources->getImageResource(name);
  if (!img) return look;
  look.img = img->getImg();
  look.selected = img->getSelectedImg();
  look.disabled = img->getDisabledImg();
  look.position = img->getPosition();
  look.found = true;
  return look;
}

// True when `fmt` holds exactly one conversion and it is one of `kinds` (a theme format is
// data: anything else would read arguments that were never passed).
bool isSingleConversion(const std::string& fmt, const char* kinds) {
  // Walks the text and skips flags, width and precision after a percent sign. With the kinds "di",
  // "%03d" passes; "%s", "%ld" and "%*d" fail, because the character after the skipped ones is not
  // in kinds.
  int conversions = 0;
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != '%') continue;
    ++i;
    // A doubled percent sign prints one sign and takes no argument: "%d%%" still counts as one
    // conversion.
    if (i < fmt.size() && fmt[i] == '%') continue;
    while (i < fmt.size() && std::string("-+ #0123456789.").find(fmt[i]) != std::string::npos) ++i;
    if (i >= fmt.size() || std::string(kinds).find(fmt[i]) == std::string::npos) return false;
    ++conversions;
  }
  // Plain text gives 0 and "%d/%d" gives 2; both are refused.
  return conversions == 1;
}

constexpr const char* kFallbackFont = "fonts/DejaVuSans.ttf";

}  // namespace

// Affects later lookups only; nodes already built keep their look.
void RoundTheme::setRoom(int room) { g_room = room; }

engine::RefPtr<engine::MenuItemImage> RoundTheme::button(const std::string& name, const engine::Vec2& fallback,
                                                        engine::MenuItem::Callback callback) {
  const ImageLook look = lookupImage(name);
  auto item = engine::MenuItemImage::create(look.img, look.selected, look.disabled, std::move(callback));
  if (!item) item = engine::MenuItemImage::create("", "", "", nullptr);
  if (!item) return nullptr;
  item->setName(name);
  // The theme's position wins; the fallback is used only when no image entry was found.
  item->setPosition(look.found ? look.position : fallback);
  // An item without a usable picture gets a square of kFallbackButtonSize, so it still has an area
  // to tap.
  if (item->getContentSize().width <= 0.0f || item->getContentSize().height <= 0.0f)
    item->setContentSize(engine::Size(kFallbackButtonSize, kFallbackButtonSize));
  return item;
}

engine::RefPtr<engine::Sprite> RoundTheme::sprite(const std::string& name, const engine::Vec2& fallback) {
  const ImageLook look = lookupImage(name);
  auto sprite = look.img.empty() ? engine::Sprite::create() : engine::Sprite::create(look.img);
  // A file that cannot be loaded gives a blank sprite, since the next lines use the pointer
  // unchecked.
  if (!sprite) sprite = engine::Sprite::create();
  sprite->setName(name);
  sprite->setPosition(look.found ? look.position : fallback);
  return sprite;
}

// Order: normal, selected, disabled. A missing entry gives three empty strings.
std::array<std::string, 3> RoundTheme::images(const std::string& name) {
  const ImageLook look = lookupImage(name);
  return {look.img, look.selected, look.disabled};
}

engine::Vec2 RoundTheme::position(const std::string& name, const engine::Vec2& fallback) {
  const ImageLook look = lookupImage(name);
  return look.found ? look.position : fallback;
}

engine::RefPtr<engine::Sprite> RoundTheme::spriteWithInt(const std::string& name, const engine::Vec2& fallback,
                                                        int value) {
  const ImageLook look = lookupImage(name);
  // The position comes from the entry, the file name from the same entry with value filled in; an
  // empty name or a failed load ends in a blank sprite.
  const std::string file = imageWithInt(name, value);
  engine::RefPtr<engine::Sprite> made = file.empty() ? nullptr : engine::Sprite::create(file);
  if (!made) made = engine::Sprite::create();
  made->setName(name);
  made->setPosition(look.found ? look.position : fallback);
  return made;
}

engine::RefPtr<engine::Sprite> RoundTheme::animatedSprite(const std::string& name, const engine::Vec2& fallback,
                                                         float pause) {
  engine::RefPtr<GameUtils::GameResources> resources = holder(name);
  engine::RefPtr<GameUtils::AnimateResourceType> look =
      resources ? resources->getAnimateImageResource(name) : nullptr;
  // Without an animation the name is tried as a still picture, which in turn falls back to a blank
  // sprite.
  if (!look) return sprite(name, fallback);
  // Until (and between) the rounds it shows the animation's first frame.
  engine::RefPtr<engine::Sprite> made = look->createFirstFrameSprite();
  made->setName(name);
  made->setPosition(look->getPosition());
  if (engine::RefPtr<engine::Animate> frames = look->getAnimate()) {
    // With a pause of 2 the frames play, the last one stays for two seconds and the round starts
    // again; without one the rounds follow directly.
    if (pause > 0.0f)
      made->runAction(engine::RepeatForever::create(
          engine::Sequence::create(frames, engine::DelayTime::create(pause))));
    else
      made->runAction(engine::RepeatForever::create(frames));
  }
  return made;
}

// Builds the same sprite as animatedSprite but starts nothing; the caller can run the frames from
// animateOnce on it when needed.
engine::RefPtr<engine::Sprite> RoundTheme::animationSprite(const std::string& name, const engine::Vec2& fallback) {
  engine::RefPtr<GameUtils::GameResources> resources = holder(name);
  engine::RefPtr<GameUtils::AnimateResourceType> look =
      resources ? resources->getAnimateImageResource(name) : nullptr;
  if (!look) return sprite(name, fallback);
  engine::RefPtr<engine::Sprite> made = look->createFirstFrameSprite();
  made->setName(name);
  made->setPosition(look->getPosition());
  return made;
}

// Gives a single pass of the frames, or null when the name has no animation, so the result needs a
// check before it is run.
engine::RefPtr<engine::Animate> RoundTheme::animateOnce(const std::string& name) {
  engine::RefPtr<GameUtils::GameResources> resources = holder(name);
  engine::RefPtr<GameUtils::AnimateResourceType> look =
      resources ? resources->getAnimateImageResource(name) : nullptr;
  return look ? look->getAnimate() : nullptr;
}

engine::RefPtr<engine::Label> RoundTheme::label(const std::string& name, const engine::Vec2& fallback,
                                               const std::string& text) {
  engine::RefPtr<GameUtils::GameResources> resources = holder(name);
  engine::RefPtr<GameUtils::LabelResourceType> look = resources ? resources->getLabelResource(name) : nullptr;
  std::string font = look ? look->getFontName() : std::string();
  // 12 is the size for a name without a label entry.
  const float size = look ? static_cast<float>(look->getFontSize()) : 12.0f;
  // The descriptor's box: a width wraps long texts inside it, aligned as it says.
  const engine::Size box = look ? look->getSize() : engine::Size();
  const int alignment = look ? look->getAlignment() : GameUtils::LabelResourceType::kAlignLeft;
  const engine::TextAlignment align = alignment == GameUtils::LabelResourceType::kAlignCenter ? engine::TextAlignment::Center
                                      : alignment == GameUtils::LabelResourceType::kAlignRight ? engine::TextAlignment::Right
                                                                                            : engine::TextAlignment::Left;
  engine::RefPtr<engine::Label> label =
      engine::Label::createWithTTF(text, font.empty() ? kFallbackFont : font, size, box, align);
  // Two more tries follow a failed font: the fallback font with the same text and box, then an
  // empty label that loses the text but can still be named and placed.
  if (!label) label = engine::Label::createWithTTF(text, kFallbackFont, size, box, align);
  if (!label) label = engine::Label::create();
  label->setName(name);
  label->setPosition(look ? look->getPosition() : fallback);
  // Without an entry the label keeps the engine's own colour.
  if (look) label->setColor(look->getColor());
  return label;
}

engine::RefPtr<engine::MenuItemImage> RoundTheme::buttonAt(const std::string& name, const engine::Vec2& position,
                                                          engine::MenuItem::Callback callback) {
  engine::RefPtr<engine::MenuItemImage> item = button(name, position, std::move(callback));
  // button has already applied the theme's position if there is one; setting it again makes the
  // caller's position win. spriteAt and labelAt work the same way.
  if (item) item->setPosition(position);
  return item;
}

engine::RefPtr<engine::Sprite> RoundTheme::spriteAt(const std::string& name, const engine::Vec2& position) {
  engine::RefPtr<engine::Sprite> made = sprite(name, position);
  made->setPosition(position);
  return made;
}

engine::RefPtr<engine::Label> RoundTheme::labelAt(const std::string& name, const engine::Vec2& position,
                                                 const std::string& text) {
  engine::RefPtr<engine::Label> made = label(name, position, text);
  made->setPosition(position);
  return made;
}

// Takes the descriptor itself, not a name, so the current room plays no part here; a null entry
// gives a blank sprite.
engine::RefPtr<engine::Sprite> RoundTheme::symbolSprite(const engine::ValueMap* entry) {
  // The picture of an animated symbol is its sprite sheet; at rest it shows the first cell,
  // as a reel cell does (Symbol).
  if (!entry) return engine::Sprite::create();
  return GameUtils::AnimateResourceType::createWithDescriptor(entry, GameUtils::AnimateResourceType::Source::Entry)
      ->createFirstFrameSprite();
}

// Gives the label's format unchecked. Before it reaches snprintf it must pass isSingleConversion,
// as formatFloat and formatInt make sure.
std::string RoundTheme::format(const std::string& name, const std::string& fallback) {
  engine::RefPtr<GameUtils::GameResources> resources = holder(name);
  if (!resources) return fallback;
  engine::RefPtr<GameUtils::LabelResourceType> look = resources->getLabelResource(name);
  if (!look || look->getFormat().empty()) return fallback;
  return look->getFormat();
}

std::string RoundTheme::formatFloat(const std::string& name, const std::string& fallback, double value) {
  std::string fmt = format(name, fallback);
  // A theme format such as "%d" would read the double as an int, so it is replaced. The fallback
  // is not tested: the caller must pass exactly one floating conversion.
  if (!isSingleConversion(fmt, "fFeEgG")) fmt = fallback;
  char text[128];
  // Longer results are cut to 127 characters plus the terminator.
  std::snprintf(text, sizeof text, fmt.c_str(), static_cast<double>(value));
  return text;
}

std::string RoundTheme::formatInt(const std::string& name, const std::string& fallback, int value) {
  std::string fmt = format(name, fallback);
  // Only "%d" and "%i" forms fit the int argument; "%.2f" is dropped for the fallback, which must
  // itself hold one such conversion.
  if (!isSingleConversion(fmt, "di")) fmt = fallback;
  char text[128];
  std::snprintf(text, sizeof text, fmt.c_str(), value);
  return text;
}

std::string RoundTheme::imageWithInt(const std::string& name, int value) {
  const std::string img = lookupImage(name).img;
  // A name without a number slot is used as it stands, so one picture can serve all values. A name
  // like "star_%d.png" with 3 becomes "star_3.png".
  if (img.empty() || !isSingleConversion(img, "di")) return img;
  char text[512];
  std::snprintf(text, sizeof text, img.c_str(), value);
  return text;
}

std::string RoundTheme::soundFile(const std::string& name) {
  engine::RefPtr<GameUtils::GameResources> resources = holder(name);
  if (!resources) return {};
  engine::RefPtr<GameUtils::SoundEffectResourceType> sound = resources->getSoundEffectResource(name);
  // A missing entry gives an empty name, which playSound takes as nothing to play.
  return sound ? sound->getSoundEffect() : std::string();
}

void RoundTheme::playSound(const std::string& name) {
  const std::string file = soundFile(name);
  if (!file.empty()) engine::AudioEngine::getInstance()->playEffect(file);
}

std::string RoundTheme::message(const std::string& key) { return messageWith(key, {}); }

std::string RoundTheme::messageWith(const std::string& key, const std::vector<GameUtils::SafeFormat::Arg>& args) {
  if (g_room > 0) {
    engine::RefPtr<GameUtils::GameRoomMessageSource> room = GameUtils::GameRoomMessageSource::getInstance(g_room);
    // A room's text replaces the game's for the same key; a key the room lacks falls through to
    // the shared messages.
    if (room && room->hasMessage(key))
      return args.empty() ? room->messageForKey(key) : room->getMessageReplacedWith(key, args);
  }
  engine::RefPtr<GameUtils::MessageSource> game = GameUtils::MessageSource::getInstance();
  // An unknown key gives an empty text, not the key itself.
  if (!game || !game->hasMessage(key)) return {};
  // Without arguments the text is returned through the plain lookup and no replacing is asked for.
  return args.empty() ? game->getMessage(key) : game->getMessageReplacedWith(key, args);
}
