/*
 * Builds textures from decoded images or from raw picture bytes; the factories all end in the
 * shared-image overload, which refuses an empty image, so the accessors can use image_ without a
 * null check.
 */
#include "engine/render/Texture2D.h"

#include <atomic>

namespace engine {

namespace {
// Shared by all textures and only ever counted up, so an id is not reused after its texture dies.
std::atomic<std::uint64_t> nextId{1};
}

Texture2D::Texture2D(std::shared_ptr<const Image> image, std::string key)
    : image_(std::move(image)), key_(std::move(key)), id_(nextId.fetch_add(1)) {}

RefPtr<Texture2D> Texture2D::createWithImage(std::shared_ptr<const Image> image, std::string key) {
  if (!image || image->empty()) return nullptr;
  return RefPtr<Texture2D>::adopt(new Texture2D(std::move(image), std::move(key)));
}

RefPtr<Texture2D> Texture2D::createWithImage(Image image, std::string key) {
  return createWithImage(std::make_shared<const Image>(std::move(image)), std::move(key));
}

RefPtr<Texture2D> Texture2D::createWithData(const void* data, std::size_t size, std::string key) {
  Image image;
  if (!image.initWithData(data, size)) return nullptr;
  return createWithImage(std::move(image), std::move(key));
}

}  // namespace engine
