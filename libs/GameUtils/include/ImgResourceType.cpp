/*
 * Fills a picture descriptor object from a plist dictionary, with readPictures taking the place,
 * enabled flag and names, and createWithDescriptor adding sizes, z-order and rotation.
 */
#include "libs/GameUtils/include/ImgResourceType.h"

namespace GameUtils {

engine::RefPtr<ImgResourceType> ImgResourceType::createWithDescriptor(const engine::ValueMap* d) {
  engine::RefPtr<ImgResourceType> r = create();
  r->readPictures(d);
  r->setSize(engine::Size(floatOf(d, "imgWidth"), floatOf(d, "imgHeight")));
  r->setBoxSize(engine::Size(static_cast<float>(intOf(d, "width")), static_cast<float>(intOf(d, "height"))));
  r->setZOrder(intOf(d, "zOrder"));
  r->setRotation(floatOf(d, "rotation"));
  return r;
}

void ImgResourceType::readPictures(const engine::ValueMap* d) {
  readPlace(d);
  enabled_ = boolOf(d, "isEnable", true);
  // Names are stored raw; the getters resolve "[EXT]" on each call.
  img_ = stringOf(d, "img");
  selectedImg_ = stringOf(d, "selectedImg");
  disabledImg_ = stringOf(d, "disabledImg");
}

}  // namespace GameUtils
