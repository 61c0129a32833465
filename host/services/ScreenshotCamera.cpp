/*
 * Renders the running scene once through a private off-screen renderer and saves the result,
 * leaving the director's own renderer alone.
 */
#include "host/services/ScreenshotCamera.h"

#include <cmath>

#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

ScreenshotCamera::ScreenshotCamera(int width, int height) : width_(width), height_(height) {}

// Defined here, where OffscreenRenderer is a complete type, as unique_ptr needs that to delete it.
ScreenshotCamera::~ScreenshotCamera() = default;

bool ScreenshotCamera::shoot(const std::string& path, std::string* error) {
  engine::Director& director = engine::Director::getInstance();
  engine::Scene* scene = director.getRunningScene();
  if (!scene) {
    if (error) *error = "no scene is running";
    return false;
  }
  const engine::Size& design = director.getWinSize();
  // Each side falls back separately: a 480 x 320 design gives 960 x 640.
  const int w = width_ > 0 ? width_ : static_cast<int>(std::lround(design.width * 2));
  const int h = height_ > 0 ? height_ : static_cast<int>(std::lround(design.height * 2));
  // A changed target size needs a new renderer; after a failed create the pointer is null, so the
  // next shot tries again.
  if (!renderer_ || renderer_->getWidth() != w || renderer_->getHeight() != h) {
    renderer_ = engine::OffscreenRenderer::create(w, h, error);
    if (!renderer_) return false;
  }
  renderer_->beginFrame(design);
  scene->visit(*renderer_, engine::AffineTransform::identity());
  renderer_->endFrame();
  return renderer_->writePng(path, error);
}
