#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

namespace GameUtils {

// Where a screen element goes: position, size and z-order read from a resource
// descriptor (an entry of a layout or theme property list).
//
// A value object made by GameResources and SimpleResoucesParser for each look-up and
// handed to the screen that asked; missing keys give 0. Main thread.
class ResourceType : public engine::Ref {
 public:
  static engine::RefPtr<ResourceType> create() { return engine::RefPtr<ResourceType>::adopt(new ResourceType()); }
  // "posX", "posY", "width", "height", "zOrder"; null gives every default.
  static engine::RefPtr<ResourceType> createWithDescriptor(const engine::ValueMap* descriptor);

  const engine::Vec2& getPosition() const { return position_; }
  void setPosition(const engine::Vec2& p) { position_ = p; }
  const engine::Size& getSize() const { return size_; }
  void setSize(const engine::Size& s) { size_ = s; }
  int getZOrder() const { return zOrder_; }
  void setZOrder(int z) { zOrder_ = z; }

  // "[EXT]" (first occurrence) replaced by the base resources path; other names unchanged.
  static std::string resolveExt(const std::string& name);

  // Descriptor readers shared by the resource types (missing or wrong kind: 0, "", false).
  static const engine::Value* member(const engine::ValueMap* d, const char* key);
  static int intOf(const engine::ValueMap* d, const char* key);
  static float floatOf(const engine::ValueMap* d, const char* key);
  static bool boolOf(const engine::ValueMap* d, const char* key, bool missing = false);
  static std::string stringOf(const engine::ValueMap* d, const char* key);

 protected:
  ResourceType() = default;
  void readPlace(const engine::ValueMap* d);

 private:
  engine::Vec2 position_;
  engine::Size size_;
  int zOrder_ = 0;
};

}  // namespace GameUtils
