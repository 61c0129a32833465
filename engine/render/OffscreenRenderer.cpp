/*
 * Runs an SdlRenderer on an RGBA surface in memory, then copies the result out or saves it as PNG.
 * create() makes the surface first and the software renderer on top of it, and teardown goes the
 * other way round.
 */
#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    if (error) *error = "the picture needs a positive size";
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    if (error) *error = SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<OffscreenRenderer>(
      new OffscreenRenderer(surface, std::make_unique<SdlRenderer>(renderer, true)));
}

OffscreenRenderer::OffscreenRenderer(SDL_Surface* surface, std::unique_ptr<SdlRenderer> sdl)
    : surface_(surface), sdl_(std::move(sdl)) {}

OffscreenRenderer::~OffscreenRenderer() {
  // Members are destroyed after this body, so without the reset the renderer would outlive the
  // surface it draws into.
  sdl_.reset();
  SDL_FreeSurface(surface_);
}

int OffscreenRenderer::getWidth() const { return surface_->w; }
int OffscreenRenderer::getHeight() const { return surface_->h; }

Image OffscreenRenderer::capture() const {
  Image image;
  // The pixels are copied, so later frames do not change a captured image.
  image.initWithSurface(surface_);
  return image;
}

bool OffscreenRenderer::writePng(const std::string& path, std::string* error) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  // A failure here is not reported at once; the save below then fails and gives the reason.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Written beside the target and renamed, so a reader never sees half a picture.
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  // The process id in the temporary name keeps two processes writing the same target apart.
  if (IMG_SavePNG(surface_, temporary.c_str()) != 0) {
    if (error) *error = "cannot write " + path + ": " + IMG_GetError();
    std::remove(temporary.c_str());
    return false;
  }
  // Both names are in the same folder, so the rename replaces an old picture in one step.
  fs::rename(temporary, target, ec);
  if (ec) {
    if (error) *error = "cannot write " + path + ": " + ec.message();
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
