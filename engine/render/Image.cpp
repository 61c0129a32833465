/*
 * Decodes pictures into tightly packed RGBA rows. initWithFile() reads the whole file for
 * initWithData(), which decodes it with SDL_image and passes the surface to initWithSurface() for
 * conversion and copying; initWithRgba() takes ready pixels instead. Each clears the old picture
 * first and sets the size only on success, so a failure leaves the image empty.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

namespace engine {

namespace {

// SDL_image keeps process-wide decoder state; initialise the formats we ship once.
void initDecoders() {
  static std::once_flag once;
  // call_once lets several threads decode their first picture at the same moment.
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

}  // namespace

void Image::clear() {
  width_ = height_ = 0;
  pixels_.clear();
}

bool Image::initWithFile(const std::string& path) {
  clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error_ = "cannot open " + path;
    return false;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!initWithData(bytes.data(), bytes.size())) {
    // Puts the path before the decoder's reason; an empty file a.png gives "a.png: no image data".
    error_ = path + ": " + error_;
    return false;
  }
  return true;
}

bool Image::initWithData(const void* data, std::size_t size) {
  clear();
  error_.clear();
  if (data == nullptr || size == 0) {
    error_ = "no image data";
    return false;
  }
  // SDL takes the length as an int, so a larger size would not survive the cast below.
  if (size > static_cast<std::size_t>(INT32_MAX)) {
    error_ = "image data too large";
    return false;
  }
  initDecoders();
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (rw == nullptr) {
    error_ = SDL_GetError();
    return false;
  }
  // The 1 makes SDL_image close rw, on failure too, so it must not be closed here.
  SDL_Surface* decoded = IMG_Load_RW(rw, 1);
  if (decoded == nullptr) {
    error_ = IMG_GetError();
    return false;
  }
  bool ok = initWithSurface(decoded);
  SDL_FreeSurface(decoded);
  return ok;
}

bool Image::initWithSurface(SDL_Surface* surface) {
  clear();
  if (surface == nullptr) {
    error_ = "no surface";
    return false;
  }
  // RGBA32 means the bytes R, G, B, A in memory order on any endianness, which pixelAt() relies
  // on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) {
    error_ = SDL_GetError();
    return false;
  }
  const int w = rgba->w;
  const int h = rgba->h;
  if (w <= 0 || h <= 0) {
    SDL_FreeSurface(rgba);
    error_ = "empty picture";
    return false;
  }
  pixels_.resize(static_cast<std::size_t>(w) * h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < h; ++y) {
    // Copied row by row because pitch may exceed w * 4 when SDL pads rows, while pixels_ has no
    // padding.
    std::memcpy(pixels_.data() + static_cast<std::size_t>(y) * w * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  width_ = w;
  height_ = h;
  return true;
}

bool Image::initWithRgba(int width, int height, std::vector<std::uint8_t> pixels) {
  clear();
  // Non-positive sizes are refused first, since a negative int would turn into a huge std::size_t
  // in the product.
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    error_ = "pixel buffer does not match the size";
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  return true;
}

std::uint32_t Image::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
  // Red goes into the top byte and alpha into the lowest: opaque red gives 0xFF0000FF.
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

}  // namespace engine
