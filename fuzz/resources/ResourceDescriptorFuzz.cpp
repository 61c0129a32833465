// Layout and theme descriptors and sprite sheets come from content packages: any property
// list must read through the resource types to their defaults or to values, and a sheet's
// rectangle strings must give frames with finite, non-negative sizes or be skipped.
//
// The input is a property list. Read as a sprite sheet ("frames"), and each of its
// dictionaries (and each dictionary one level below) as a descriptor of every kind.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/base/PropertyList.h"
#include "engine/platform/Console.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "libs/GameUtils/include/AnimateResourceType.h"
#include "libs/GameUtils/include/ImgResourceType.h"
#include "libs/GameUtils/include/LabelResourceType.h"
#include "libs/GameUtils/include/ResourceType.h"
#include "libs/GameUtils/include/SimpleResoucesParser.h"

using namespace GameUtils;

namespace {

void fault(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

bool finite(float v) { return std::isfinite(v); }

void readSheet(const engine::Value& sheet) {
  static const engine::RefPtr<engine::Texture2D> texture = [] {
    engine::Image image;
    image.initWithRgba(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255));
    return engine::Texture2D::createWithImage(std::move(image), "fuzz-sheet");
  }();
  auto* cache = engine::SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithDictionary(sheet, texture);
  if (sheet["frames"].isDictionary()) {
    for (const auto& [name, info] : sheet["frames"].asDictionary()) {
      const auto frame = cache->getSpriteFrameByName(name);
      if (!frame) continue;
      const auto& r = frame->getRect();
      if (!finite(r.origin.x) || !finite(r.origin.y) || !finite(r.size.width) || !finite(r.size.height) ||
          r.size.width < 0 || r.size.height < 0)
        fault("frame rectangle not finite or negative");
      const auto& o = frame->getOffset();
      const auto& s = frame->getOriginalSize();
      if (!finite(o.x) || !finite(o.y) || !finite(s.width) || !finite(s.height)) fault("frame offset or size not finite");
    }
  }
  cache->removeSpriteFrames();
}

void readDescriptor(const engine::ValueMap& d) {
  const auto place = ResourceType::createWithDescriptor(&d);
  (void)place->getZOrder();
  const auto img = ImgResourceType::createWithDescriptor(&d);
  (void)img->getImg();
  (void)img->getSelectedImg();
  (void)img->getDisabledImg();
  for (auto source : {AnimateResourceType::Source::Named, AnimateResourceType::Source::Entry}) {
    const auto animation = AnimateResourceType::createWithDescriptor(&d, source, true);
    for (int i : {0, 1, animation->getNumberOfAnimation() - 1, 1 << 30}) (void)animation->getFrameImg(i);
  }
  const auto label = LabelResourceType::createWithDescriptor(&d, true);
  (void)label->getFontName();
  (void)LabelResourceType::mapFont(label->getRawFontName());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Console::setLogHook([](const std::string&) {});
    return true;
  }();
  (void)quiet;

  const auto value = engine::PropertyList::loadData(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!value || !value->isDictionary()) return 0;
  readSheet(*value);

  // a layout or theme section through the parser, and each entry of it directly
  SimpleResoucesParser* parser = SimpleResoucesParser::getInstance("", "");
  parser->setPlist(&value->asDictionary());
  int entries = 0;
  for (const auto& [key, entry] : value->asDictionary()) {
    if (++entries > 64) break;
    (void)parser->getResource(key);
    (void)parser->getImageResource(key);
    (void)parser->getAnimateImageResource(key);
    (void)parser->getLabelResource(key);
    (void)parser->getSoundEffectResource(key);
    if (!entry.isDictionary()) continue;
    readDescriptor(entry.asDictionary());
    for (const auto& [inner, nested] : entry.asDictionary()) {
      if (nested.isDictionary()) readDescriptor(nested.asDictionary());
    }
  }
  parser->setPlist(nullptr);
  return 0;
}
