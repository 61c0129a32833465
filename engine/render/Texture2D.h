#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

namespace engine {

// A picture ready for drawing: the decoded pixels plus a slot where a drawing back end
// keeps its own copy (an SDL texture, say) so it uploads each picture once.
//
// Made by the texture cache (files, HTTP answers) or directly (rendered text). Sizes are
// in pixels; one pixel is one design point. Main thread only once handed to nodes.
class Texture2D : public Ref {
 public:
  // Null when the image is empty.
  static RefPtr<Texture2D> createWithImage(std::shared_ptr<const Image> image, std::string key = {});
  static RefPtr<Texture2D> createWithImage(Image image, std::string key = {});
  // Decodes picture bytes (format from the data); null when they are not a picture.
  static RefPtr<Texture2D> createWithData(const void* data, std::size_t size, std::string key = {});

  int getPixelsWide() const { return image_->width(); }
  int getPixelsHigh() const { return image_->height(); }
  Size getContentSize() const {
    return {static_cast<float>(image_->width()), static_cast<float>(image_->height())};
  }
  const Image& getImage() const { return *image_; }
  // The cache key (full path or the caller's key); empty for textures made outside it.
  const std::string& getKey() const { return key_; }
  // Unique for the process; back ends may key their own caches with it.
  std::uint64_t getId() const { return id_; }

  // Back-end data travels with the texture and dies with it.
  void setBackendData(std::shared_ptr<void> data) const { backend_ = std::move(data); }
  const std::shared_ptr<void>& getBackendData() const { return backend_; }

 private:
  Texture2D(std::shared_ptr<const Image> image, std::string key);

  std::shared_ptr<const Image> image_;
  std::string key_;
  std::uint64_t id_;
  mutable std::shared_ptr<void> backend_;
};

}  // namespace engine
