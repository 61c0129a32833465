#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Process-wide table of named sprite frames, filled from sprite-sheet property lists.
//
// A sheet is a dictionary with "frames" (frame name → {"frame": "{{x,y},{w,h}}",
// "offset": "{x,y}", "rotated": bool, "sourceSize": "{w,h}"}) and an optional "metadata"
// dictionary whose "textureFileName" names the picture, relative to the sheet's folder.
// Without it the picture is the sheet's name with ".png" in place of its extension.
// Frames of a sheet whose picture cannot be read are not added.
//
// Created on first `getInstance()`; main thread only.
class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();
  static void destroyInstance();

  // True when the sheet and its picture were read (a sheet already loaded counts).
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureName);
  // Adds the frames of an already read sheet on the given texture; the number added.
  int addSpriteFramesWithDictionary(const Value& sheet, RefPtr<Texture2D> texture);
  void addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name);

  // Null when no frame has that name.
  RefPtr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& plist);
  void removeSpriteFrames();
  std::size_t getSpriteFrameCount() const { return frames_.size(); }

 private:
  SpriteFrameCache() = default;
  int addFrames(const Value& sheet, const RefPtr<Texture2D>& texture, std::set<std::string>* names);

  std::map<std::string, RefPtr<SpriteFrame>> frames_;
  // sheet full path → names of its frames
  std::map<std::string, std::set<std::string>> sheets_;
};

}  // namespace engine
