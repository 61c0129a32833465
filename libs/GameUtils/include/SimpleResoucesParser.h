#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "libs/GameUtils/include/AnimateResourceType.h"
#include "libs/GameUtils/include/ImgResourceType.h"
#include "libs/GameUtils/include/LabelResourceType.h"
#include "libs/GameUtils/include/PlistReader.h"
#include "libs/GameUtils/include/ResourceType.h"
#include "libs/GameUtils/include/SoundEffectResourceType.h"

// The resource descriptors of a screen that comes in a downloadable theme (the dynamic coin
// shop, the promotion popup): one section of the theme's own property list, chosen by a
// primary key and an optional secondary key (root[primary][secondary], or root[primary]).
// Descriptors follow the rules of the game's theme resources, except that labels and
// animations also read "zOrder".
//
// One process-wide instance, created on the first getInstance() and never destroyed;
// getInstance() with the file and keys already selected reads nothing. A missing file or
// section selects an empty one: every look-up answers its default. Main thread.
class SimpleResoucesParser {
 public:
  static SimpleResoucesParser* getInstance(const std::string& plistPath, const std::string& primaryKey,
                                           const std::string& secondaryKey = "");

  virtual ~SimpleResoucesParser() = default;

  // The selected section; null when none is selected.
  virtual const engine::ValueMap* getPlist() const;
  // Replaces the section with a copy of `section` (null: none).
  virtual void setPlist(const engine::ValueMap* section);
  virtual const std::string& getPlistPath() const { return plistPath_; }
  virtual void setPlistPath(const std::string& path) { plistPath_ = path; }
  virtual const std::string& getPrimaryKey() const { return primaryKey_; }
  virtual void setPrimaryKey(const std::string& key) { primaryKey_ = key; }
  virtual const std::string& getSecondaryKey() const { return secondaryKey_; }
  virtual void setSecondaryKey(const std::string& key) { secondaryKey_ = key; }

  // Descriptors of the section by resource name.
  engine::RefPtr<GameUtils::ResourceType> getResource(const std::string& name) const;
  engine::RefPtr<GameUtils::ImgResourceType> getImageResource(const std::string& name) const;
  engine::RefPtr<GameUtils::AnimateResourceType> getAnimateImageResource(const std::string& name) const;
  engine::RefPtr<GameUtils::LabelResourceType> getLabelResource(const std::string& name) const;
  engine::RefPtr<GameUtils::SoundEffectResourceType> getSoundEffectResource(const std::string& name) const;

  // Raw look-ups on the section, with the rules of PlistReader.
  std::vector<std::string> getAllKeys() const { return section_.getAllKeys(); }
  std::string getString(const std::string& key) const { return section_.getString(key); }
  std::string getString(const std::string& key, const std::string& subKey) const {
    return section_.getString(key, subKey);
  }
  const engine::ValueVector* getArray(const std::string& key) const { return section_.getArray(key); }
  const engine::ValueVector* getArray(const std::string& key, const std::string& subKey) const {
    return section_.getArray(key, subKey);
  }
  const engine::Value* getObject(const std::string& key) const { return section_.getObject(key); }
  engine::Vec2 getPoint(const std::string& key, const std::string& xKey, const std::string& yKey) const {
    return section_.getPoint(key, xKey, yKey);
  }
  engine::Size getSize(const std::string& key, const std::string& wKey, const std::string& hKey) const {
    return section_.getSize(key, wKey, hKey);
  }
  engine::Color3B getColor(const std::string& key, const std::string& rKey, const std::string& gKey,
                           const std::string& bKey) const {
    return section_.getColor(key, rKey, gKey, bKey);
  }
  int getInteger(const std::string& key) const { return section_.getInteger(key); }
  int getInteger(const std::string& key, int defaultValue) const { return section_.getInteger(key, defaultValue); }
  int getInteger(const std::string& key, const std::string& subKey) const { return section_.getInteger(key, subKey); }
  int getInteger(const std::string& key, const std::string& subKey, int defaultValue) const {
    return section_.getInteger(key, subKey, defaultValue);
  }
  float getFloat(const std::string& key) const { return section_.getFloat(key); }
  float getFloat(const std::string& key, float defaultValue) const { return section_.getFloat(key, defaultValue); }
  float getFloat(const std::string& key, const std::string& subKey) const { return section_.getFloat(key, subKey); }
  float getFloat(const std::string& key, const std::string& subKey, float defaultValue) const {
    return section_.getFloat(key, subKey, defaultValue);
  }
  bool getBool(const std::string& key) const { return section_.getBool(key); }
  bool getBool(const std::string& key, const std::string& subKey, bool defaultValue) const {
    return section_.getBool(key, subKey, defaultValue);
  }
  const engine::ValueMap* getDictionary(const std::string& key) const { return section_.getDictionary(key); }
  const engine::ValueMap* getDictionary(const std::string& key, const std::string& subKey) const {
    return section_.getDictionary(key, subKey);
  }
  std::map<std::string, std::string> getDictionaryMap(const std::string& key) const {
    return section_.getDictionaryMap(key);
  }

  // How many times a file has been read (the same file and keys read it once).
  int getLoadCount() const { return loads_; }

 protected:
  SimpleResoucesParser() = default;

 private:
  // Reads the stored file and selects the section of the stored keys.
  void load();
  const engine::ValueMap* descriptor(const std::string& name) const;

  engine::ValueMap plist_;  // the section itself, handed out by getPlist()
  bool hasPlist_ = false;
  GameUtils::PlistReader section_;  // a reader over the same section for the look-ups
  std::string plistPath_;
  std::string primaryKey_;
  std::string secondaryKey_;
  bool selected_ = false;
  int loads_ = 0;
};
