#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/services/ScreenshotCamera.h"
#include "host/window/PointerInput.h"

struct SDL_Window;

namespace engine {
class SdlRenderer;
}

// The game's desktop window: an SDL window with the engine's SDL renderer on it
// (hardware-accelerated when the machine has it, else SDL's software renderer), the input
// (mouse as touches, the desktop keys, typing into the edit box being edited), full screen
// on F11 and screenshots on F12, and the frame pacing at 60 frames a second. The window can
// be resized freely: each frame shows the whole design area, scaled uniformly, with black
// borders where the aspect ratio differs. Minimising sends the game to the background and
// restoring brings it back; a lost drawing device is the surface created again.
//
// Made once by lumora's main(), after the services started; main thread only.
class GameWindow {
 public:
  struct Setup {
    int width = 960;
    int height = 640;
    bool software = false;
    bool fullscreen = false;
    std::string title = "Lumora";
    std::string screenshotDir;  // where F12 writes its pictures
  };

  // Null with the reason when there is no display or SDL cannot make the window.
  static std::unique_ptr<GameWindow> create(const Setup& setup, std::string* error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Installs the renderer on the director.
  void attach();
  // The renderer's output size in pixels (the surface the game is drawn on).
  void getSurfaceSize(int* width, int* height) const;
  std::string describeRenderer() const;

  // Handles every waiting event; false once the window was closed (or the program asked to
  // quit by a signal).
  bool pumpEvents();
  // Shows the frame the director drew, then waits for the next 1/60 s.
  void present();

 private:
  GameWindow(SDL_Window* window, std::shared_ptr<engine::SdlRenderer> renderer, const Setup& setup);
  void toggleFullscreen();
  void takeScreenshot();
  float pixelScaleX() const;
  float pixelScaleY() const;

  SDL_Window* window_;
  std::shared_ptr<engine::SdlRenderer> renderer_;
  Setup setup_;
  PointerInput pointer_;
  ScreenshotCamera camera_;
  bool minimised_ = false;
  std::uint64_t nextFrame_ = 0;
};
