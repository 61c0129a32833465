#pragma once

#include <memory>
#include <string>

namespace engine {
class OffscreenRenderer;
}

// Takes screenshots of the running scene: draws it off-screen (SDL's software renderer)
// into a picture of a fixed size, the design area scaled whole into it, and writes the
// picture as a PNG file. The same picture whether the game runs headless or in a window.
// Keeps its renderer between shots, so each texture is uploaded once.
//
// Made by a host program (the scripted sessions, the window's screenshot key); main thread.
class ScreenshotCamera {
 public:
  // Width and height 0: twice the design size.
  ScreenshotCamera(int width = 0, int height = 0);
  ~ScreenshotCamera();

  // False with the reason when no scene runs or the file cannot be written.
  bool shoot(const std::string& path, std::string* error);

 private:
  int width_;
  int height_;
  std::unique_ptr<engine::OffscreenRenderer> renderer_;
};
