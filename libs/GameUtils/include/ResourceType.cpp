/*
 * Turns one property-list dictionary into a placed element and supplies the forgiving field
 * readers that do so. The scalar readers all go through member, so a null dictionary, an absent
 * key and a value of the wrong kind end in the same default, and callers need no checks of their
 * own.
 */
#include "libs/GameUtils/include/ResourceType.h"

#include "libs/GameUtils/include/GameConfigs.h"

namespace GameUtils {

engine::RefPtr<ResourceType> ResourceType::createWithDescriptor(const engine::ValueMap* d) {
  engine::RefPtr<ResourceType> r = create();
  r->readPlace(d);
  r->setSize(engine::Size(static_cast<float>(intOf(d, "width")), static_cast<float>(intOf(d, "height"))));
  r->setZOrder(intOf(d, "zOrder"));
  return r;
}

void ResourceType::readPlace(const engine::ValueMap* d) {
  position_ = engine::Vec2(static_cast<float>(intOf(d, "posX")), static_cast<float>(intOf(d, "posY")));
}

std::string ResourceType::resolveExt(const std::string& name) {
  static const std::string kExt = "[EXT]";
  const std::size_t at = name.find(kExt);
  if (at == std::string::npos) return name;
  std::string resolved = name;
  // The path takes the marker's place and no separator is added, so "[EXT]a.png" becomes the base
  // path followed directly by "a.png".
  resolved.replace(at, kExt.size(), GameConfigs::baseResourcesPath());
  return resolved;
}

// The result points into `d`, so it must not be used after that map is changed or destroyed.
const engine::Value* ResourceType::member(const engine::ValueMap* d, const char* key) {
  if (!d) return nullptr;
  auto it = d->find(key);
  return it == d->end() ? nullptr : &it->second;
}

int ResourceType::intOf(const engine::ValueMap* d, const char* key) {
  const engine::Value* v = member(d, key);
  return v && v->isScalar() ? v->asInt() : 0;
}

float ResourceType::floatOf(const engine::ValueMap* d, const char* key) {
  const engine::Value* v = member(d, key);
  return v && v->isScalar() ? v->asFloat() : 0.0f;
}

bool ResourceType::boolOf(const engine::ValueMap* d, const char* key, bool missing) {
  const engine::Value* v = member(d, key);
  if (!v || !v->isScalar()) return missing;
  return v->asBool();
}

std::string ResourceType::stringOf(const engine::ValueMap* d, const char* key) {
  const engine::Value* v = member(d, key);
  return v && v->isScalar() ? v->asString() : std::string();
}

}  // namespace GameUtils
