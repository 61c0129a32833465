#pragma once

#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

// The SDL renderer drawing into a picture in memory (SDL's software renderer on an RGBA
// surface), for screenshots and the pixel tests: no window or display is needed. After a
// frame, `capture()` copies the picture and `writePng()` saves it as a PNG file through
// SDL_image. The design area fills the picture when their aspect ratios match.
//
// Made by the screenshot command or a test; main thread only.
class OffscreenRenderer : public Renderer {
 public:
  // Null (with the reason) when SDL cannot make the picture or the renderer.
  static std::unique_ptr<OffscreenRenderer> create(int width, int height, std::string* error = nullptr);
  ~OffscreenRenderer() override;

  void beginFrame(const Size& designSize) override { sdl_->beginFrame(designSize); }
  void endFrame() override { sdl_->endFrame(); }
  void drawTexturedQuad(const Texture2D* texture, const Rect& source, const Rect& dest, const AffineTransform& toWorld,
                        const Color4B& color) override {
    sdl_->drawTexturedQuad(texture, source, dest, toWorld, color);
  }
  void drawSolidRect(const Rect& rect, const AffineTransform& toWorld, const Color4B& color) override {
    sdl_->drawSolidRect(rect, toWorld, color);
  }
  void pushScissor(const Rect& worldRect) override { sdl_->pushScissor(worldRect); }
  void popScissor() override { sdl_->popScissor(); }

  int getWidth() const;
  int getHeight() const;
  SdlRenderer& getSdlRenderer() { return *sdl_; }

  // The picture as last drawn.
  Image capture() const;
  // Writes the picture as a PNG file, replacing the file atomically; false with the reason
  // when it cannot be written.
  bool writePng(const std::string& path, std::string* error = nullptr) const;

 private:
  OffscreenRenderer(SDL_Surface* surface, std::unique_ptr<SdlRenderer> sdl);

  SDL_Surface* surface_;
  std::unique_ptr<SdlRenderer> sdl_;  // draws into surface_, destroyed before it
};

}  // namespace engine
