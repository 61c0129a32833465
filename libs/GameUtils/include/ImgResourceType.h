#pragma once

#include <string>

#include "libs/GameUtils/include/ResourceType.h"

namespace GameUtils {

// A picture or button of a screen: the picture and its pressed and disabled pictures,
// whether the button starts enabled, the picture size ("imgWidth"/"imgHeight", kept as
// the size), a second box size ("width"/"height"), z-order and rotation.
//
// The picture getters resolve "[EXT]" against the base resources path, so a descriptor
// from a content package can point into the unpacked package. A value object made per
// look-up by GameResources and SimpleResoucesParser; main thread.
class ImgResourceType : public ResourceType {
 public:
  static engine::RefPtr<ImgResourceType> create() {
    return engine::RefPtr<ImgResourceType>::adopt(new ImgResourceType());
  }
  static engine::RefPtr<ImgResourceType> createWithDescriptor(const engine::ValueMap* descriptor);

  bool getEnabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  const engine::Size& getBoxSize() const { return boxSize_; }
  void setBoxSize(const engine::Size& s) { boxSize_ = s; }
  float getRotation() const { return rotation_; }
  void setRotation(float degrees) { rotation_ = degrees; }

  std::string getImg() const { return resolveExt(img_); }
  std::string getSelectedImg() const { return resolveExt(selectedImg_); }
  std::string getDisabledImg() const { return resolveExt(disabledImg_); }
  // The names as stored, "[EXT]" untouched.
  const std::string& getRawImg() const { return img_; }
  const std::string& getRawSelectedImg() const { return selectedImg_; }
  const std::string& getRawDisabledImg() const { return disabledImg_; }
  void setImg(const std::string& name) { img_ = name; }
  void setSelectedImg(const std::string& name) { selectedImg_ = name; }
  void setDisabledImg(const std::string& name) { disabledImg_ = name; }

 protected:
  ImgResourceType() = default;
  // "img", "selectedImg", "disabledImg", "isEnable" (default true) and the position.
  void readPictures(const engine::ValueMap* d);

 private:
  bool enabled_ = true;
  engine::Size boxSize_;
  float rotation_ = 0.0f;
  std::string img_;
  std::string selectedImg_;
  std::string disabledImg_;
};

}  // namespace GameUtils
