/*
 * Keeps one texture per key in a map and hands out counted references to it. Requests by file name
 * try the name as it stands, then the resolved path, and only then read the file; requests with
 * data or an image use the caller's key directly. Removing an entry drops only the cache's
 * reference, so a texture still held elsewhere lives on, but the next request for it makes a new
 * one.
 */
#include "engine/render/TextureCache.h"

#include <memory>

#include "engine/platform/Console.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
std::unique_ptr<TextureCache>& slot() {
  static std::unique_ptr<TextureCache> instance;
  return instance;
}
}  // namespace

TextureCache* TextureCache::getInstance() {
  if (!slot()) slot().reset(new TextureCache());
  return slot().get();
}

void TextureCache::destroyInstance() { slot().reset(); }

std::string TextureCache::resolve(const std::string& name) const {
  return FileUtils::getInstance()->fullPathForFilename(name);
}

RefPtr<Texture2D> TextureCache::addImage(const std::string& name) {
  if (name.empty()) return nullptr;
  // Tried before resolving, so a full path or a caller's key is found without a file search.
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  std::string path = resolve(name);
  if (path.empty()) {
    Console::log("TextureCache: picture not found: %s", name.c_str());
    return nullptr;
  }
  // Different names can resolve to the same file; this second lookup makes them share one texture.
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  Image image;
  if (!image.initWithFile(path)) {
    Console::log("TextureCache: cannot read picture %s (%s)", path.c_str(), image.lastError().c_str());
    return nullptr;
  }
  RefPtr<Texture2D> texture = Texture2D::createWithImage(std::move(image), path);
  if (texture) textures_[path] = texture;
  return texture;
}

RefPtr<Texture2D> TextureCache::addImageFromData(const std::string& key, const void* data, std::size_t size) {
  // Checked before decoding, so a repeated answer for a known key costs no decoding and its new
  // bytes are ignored.
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  Image image;
  if (!image.initWithData(data, size)) {
    Console::log("TextureCache: answer for %s is not a picture (%s)", key.c_str(), image.lastError().c_str());
    return nullptr;
  }
  return addImage(key, std::move(image));
}

RefPtr<Texture2D> TextureCache::addImage(const std::string& key, Image image) {
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  RefPtr<Texture2D> texture = Texture2D::createWithImage(std::move(image), key);
  // With an empty key the texture is still returned but not stored, so it lives only as long as
  // the caller holds it.
  if (texture && !key.empty()) textures_[key] = texture;
  return texture;
}

RefPtr<Texture2D> TextureCache::getTextureForKey(const std::string& keyOrName) const {
  if (auto it = textures_.find(keyOrName); it != textures_.end()) return it->second;
  std::string path = resolve(keyOrName);
  if (auto it = textures_.find(path); !path.empty() && it != textures_.end()) return it->second;
  return nullptr;
}

void TextureCache::removeTexture(const Texture2D* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    // Compares identity, not content, and leaves at once because erase has invalidated the
    // iterator.
    if (it->second.get() == texture) {
      textures_.erase(it);
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& keyOrName) {
  if (textures_.erase(keyOrName) > 0) return;
  std::string path = resolve(keyOrName);
  if (!path.empty()) textures_.erase(path);
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the map's own reference, so nobody else holds the texture.
    if (it->second->referenceCount() == 1) {
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
