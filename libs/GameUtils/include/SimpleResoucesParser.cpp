/*
 * Keeps one selected section of a property-list file and builds resource objects from its entries.
 * getInstance records the file and keys, load reads them, and setPlist stores the section twice,
 * as a plain map and as the reader behind the look-ups; both have to change together. The instance
 * is shared, so selecting another section changes what each holder of the pointer sees.
 */
#include "libs/GameUtils/include/SimpleResoucesParser.h"

#include "engine/platform/Console.h"

SimpleResoucesParser* SimpleResoucesParser::getInstance(const std::string& plistPath, const std::string& primaryKey,
                                                        const std::string& secondaryKey) {
  // Never destroyed: screens keep the pointer between frames.
  static SimpleResoucesParser* instance = new SimpleResoucesParser();
  // selected_ tells a new instance from one selected with empty strings. A failed read counts as
  // selected too, so the same arguments do not try the file again.
  if (instance->selected_ && plistPath == instance->plistPath_ && primaryKey == instance->primaryKey_ &&
      secondaryKey == instance->secondaryKey_)
    return instance;
  instance->plistPath_ = plistPath;
  instance->primaryKey_ = primaryKey;
  instance->secondaryKey_ = secondaryKey;
  instance->load();
  return instance;
}

void SimpleResoucesParser::load() {
  selected_ = true;
  ++loads_;
  GameUtils::PlistReader file(plistPath_);
  const engine::ValueMap* section = nullptr;
  if (!file.isLoaded()) {
    engine::Console::log("theme layout: cannot read %s; using defaults", plistPath_.c_str());
  } else {
    section = secondaryKey_.empty() ? file.getDictionary(primaryKey_) : file.getDictionary(primaryKey_, secondaryKey_);
    if (!section)
      engine::Console::log("theme layout: %s has no section \"%s%s%s\"; using defaults", plistPath_.c_str(),
                           primaryKey_.c_str(), secondaryKey_.empty() ? "" : "/", secondaryKey_.c_str());
  }
  // This runs while `file` is still alive, because `section` was obtained from it; setPlist makes
  // the copy that outlasts this call.
  setPlist(section);
}

const engine::ValueMap* SimpleResoucesParser::getPlist() const { return hasPlist_ ? &plist_ : nullptr; }

void SimpleResoucesParser::setPlist(const engine::ValueMap* section) {
  if (section) {
    engine::ValueMap copy = *section;  // `section` may point into the one being replaced
    plist_ = std::move(copy);
    hasPlist_ = true;
    // The reader is built from plist_, so this must come after the new contents have been moved
    // in.
    section_ = GameUtils::PlistReader::fromValue(engine::Value(plist_));
  } else {
    plist_.clear();
    hasPlist_ = false;
    // Without a fresh reader the look-ups would go on answering from the section just dropped.
    section_ = GameUtils::PlistReader();
  }
}

// An absent name gives null silently, while an entry of the wrong kind is logged first;
// getResource turns either into an element with zero position, size and z-order.
const engine::ValueMap* SimpleResoucesParser::descriptor(const std::string& name) const {
  const engine::Value* v = section_.getObject(name);
  if (!v) return nullptr;
  if (!v->isDictionary()) {
    engine::Console::log("theme layout: resource \"%s\" in %s is not a dictionary; using defaults", name.c_str(),
                         plistPath_.c_str());
    return nullptr;
  }
  return &v->asDictionary();
}

engine::RefPtr<GameUtils::ResourceType> SimpleResoucesParser::getResource(const std::string& name) const {
  return GameUtils::ResourceType::createWithDescriptor(descriptor(name));
}

engine::RefPtr<GameUtils::ImgResourceType> SimpleResoucesParser::getImageResource(const std::string& name) const {
  return GameUtils::ImgResourceType::createWithDescriptor(descriptor(name));
}

engine::RefPtr<GameUtils::AnimateResourceType> SimpleResoucesParser::getAnimateImageResource(
    const std::string& name) const {
  return GameUtils::AnimateResourceType::createWithDescriptor(descriptor(name),
                                                              GameUtils::AnimateResourceType::Source::Named, true);
}

engine::RefPtr<GameUtils::LabelResourceType> SimpleResoucesParser::getLabelResource(const std::string& name) const {
  return GameUtils::LabelResourceType::createWithDescriptor(descriptor(name), true);
}

engine::RefPtr<GameUtils::SoundEffectResourceType> SimpleResoucesParser::getSoundEffectResource(
    const std::string& name) const {
  return GameUtils::SoundEffectResourceType::createWithDescriptor(descriptor(name));
}
