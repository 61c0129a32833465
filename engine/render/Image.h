#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// Decoded picture: straight (not premultiplied) RGBA, 8 bits per channel, rows from the
// top. Decoding goes through SDL_image, so PNG and JPEG (and whatever else the library
// was built with) are read; the format is taken from the data, not from the file name.
//
// A plain value made on any thread (the HTTP answer handlers decode on the main thread,
// a loader thread may decode ahead); it owns its pixels and nothing else.
class Image {
 public:
  Image() = default;

  // Both return false and leave the image empty when the bytes are not a readable picture
  // (missing file, truncated or corrupt data, unknown format); `lastError()` says why.
  bool initWithFile(const std::string& path);
  bool initWithData(const void* data, std::size_t size);
  // Takes ready RGBA pixels (width × height × 4 bytes); false when the size does not match.
  bool initWithRgba(int width, int height, std::vector<std::uint8_t> pixels);
  // Copies an SDL surface of any pixel format; the surface stays the caller's.
  bool initWithSurface(SDL_Surface* surface);

  bool empty() const { return width_ == 0 || height_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // RGBA of one pixel; {0,0,0,0} outside the picture.
  std::uint32_t pixelAt(int x, int y) const;
  const std::string& lastError() const { return error_; }

 private:
  void clear();

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::string error_;
};

}  // namespace engine
