#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Process-wide cache of textures, keyed by the full path of their file (or by a caller's
// key for pictures that came from memory, such as HTTP answers).
//
// Created on first `getInstance()`; main thread only. A picture that cannot be found or
// decoded gives null and one console line, and is not remembered, so a file unpacked
// later (a content package) loads on the next request.
class TextureCache {
 public:
  static TextureCache* getInstance();
  // Drops the cache and every texture only it holds (tests).
  static void destroyInstance();

  // `name` is resolved through FileUtils' search paths (absolute names are used as they
  // are).
  RefPtr<Texture2D> addImage(const std::string& name);
  // Decodes picture bytes and caches the texture under `key`; an existing texture with
  // that key is returned as it is. Null when the bytes are not a picture.
  RefPtr<Texture2D> addImageFromData(const std::string& key, const void* data, std::size_t size);
  RefPtr<Texture2D> addImage(const std::string& key, Image image);

  // Looks a texture up by key or by file name; null when not cached.
  RefPtr<Texture2D> getTextureForKey(const std::string& keyOrName) const;
  void removeTexture(const Texture2D* texture);
  void removeTextureForKey(const std::string& keyOrName);
  // Drops textures nobody but the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  std::size_t getTextureCount() const { return textures_.size(); }

 private:
  TextureCache() = default;
  std::string resolve(const std::string& name) const;

  std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace engine
