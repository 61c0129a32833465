/*
 * Opens an SDL window with a renderer on it, turns its events into touches, keys, typed text and
 * background or foreground calls, and shows finished frames at a steady pace. create() makes the
 * window first and the renderer on it second. A turn of the frame loop is pumpEvents(), the
 * director's drawing, then present(). Mouse positions are scaled from window units to pixels and
 * given to pointer_, which sends the touches. minimised_ pairs the background and foreground
 * calls, and nextFrame_ carries the pacing from one present() to the next.
 */
#include "host/window/GameWindow.h"

#include <SDL.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "engine/nodes/EditBox.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "host/services/GameStart.h"
#include "host/window/DesktopShortcuts.h"

namespace {

// present() turns this into performance counter ticks: at 1,000,000,000 ticks a second a frame is
// 16,666,666.
constexpr double kFrameSeconds = 1.0 / 60.0;

// Keys of the game; the others are left alone.
bool shortcut(SDL_Keycode key, DesktopShortcuts::Key* out) {
  switch (key) {
    case SDLK_SPACE: *out = DesktopShortcuts::Key::Space; return true;
    case SDLK_UP: *out = DesktopShortcuts::Key::Up; return true;
    case SDLK_DOWN: *out = DesktopShortcuts::Key::Down; return true;
    case SDLK_LEFT: *out = DesktopShortcuts::Key::Left; return true;
    case SDLK_RIGHT: *out = DesktopShortcuts::Key::Right; return true;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: *out = DesktopShortcuts::Key::Escape; return true;
    case SDLK_m: *out = DesktopShortcuts::Key::Mute; return true;
    default: return false;
  }
}

// True for the OpenGL drivers that rasterise on the processor (Mesa's llvmpipe, softpipe,
// swrast).
bool rasterisesOnTheProcessor(SDL_Renderer* renderer) {
  // Unsure answers are false, which keeps the accelerated renderer. Only the first six letters are
  // compared, so "opengles2" is looked at as well as "opengl".
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up at run time, so the program needs no link to OpenGL itself. The call works on the
  // context that SDL left current when it made the renderer.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!name) return false;
  const std::string text = name;
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (text.find(soft) != std::string::npos) return true;
  return false;
}

}  // namespace

// A failure undoes what was made before it, the window before the subsystems. SDL's message is
// read first, because the cleanup calls could replace it. error may be null.
std::unique_ptr<GameWindow> GameWindow::create(const Setup& setup, std::string* error) {
  // A press let go outside the window must end there, not be carried on by a mouse capture.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  // The click that brings the window to the front also counts as a press; by default SDL would
  // swallow it.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) {
      *error = std::string("no display to open the window on (") + SDL_GetError() + ")";
      if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) *error += "; DISPLAY is not set";
    }
    return nullptr;
  }
  // With high DPI allowed the renderer may have more pixels than the window has units, which is
  // why pumpEvents() scales mouse positions.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (setup.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(setup.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        setup.width, setup.height, flags);
  if (!window) {
    if (error) *error = std::string("the window could not be made (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_Renderer* sdl = nullptr;
  if (!setup.software) {
    sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // An OpenGL driver that draws on the processor (a machine without a graphics card, a
    // virtual display) costs far more than SDL's own software renderer for this game.
    if (sdl && rasterisesOnTheProcessor(sdl)) {
      SDL_DestroyRenderer(sdl);
      sdl = nullptr;
    }
  }
  if (!sdl) {
    // Presented straight through the window system, not through an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdl) {
    if (error) *error = std::string("no renderer for the window (") + SDL_GetError() + ")";
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  return std::unique_ptr<GameWindow>(new GameWindow(window, std::make_shared<engine::SdlRenderer>(sdl, true), setup));
}

GameWindow::GameWindow(SDL_Window* window, std::shared_ptr<engine::SdlRenderer> renderer, const Setup& setup)
    : window_(window), renderer_(std::move(renderer)), setup_(setup) {}

GameWindow::~GameWindow() {
  if (engine::EditBox* box = engine::EditBox::getFocused()) box->endEditing();
  // The SDL renderer goes before its window; textures that outlive it let go of it.
  engine::Director& director = engine::Director::getInstance();
  if (director.getRenderer() == renderer_.get()) director.setRenderer(nullptr);
  renderer_.reset();
  SDL_DestroyWindow(window_);
  // Matches the SDL_InitSubSystem in create(). SDL counts these calls, so other users of the
  // subsystems keep them.
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GameWindow::attach() { engine::Director::getInstance().setRenderer(renderer_); }

void GameWindow::getSurfaceSize(int* width, int* height) const {
  SDL_GetRendererOutputSize(renderer_->getSdlRenderer(), width, height);
}

std::string GameWindow::describeRenderer() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_->getSdlRenderer(), &info) != 0) return "unknown";
  return std::string(info.name) + ((info.flags & SDL_RENDERER_SOFTWARE) ? " (software)" : " (hardware)");
}

float GameWindow::pixelScaleX() const {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  getSurfaceSize(&pw, &ph);
  // A window 960 units wide with 1920 pixels of output gives 2, so a click at x 100 lands on pixel
  // 200. A width of 0 gives 1 instead of a division by zero.
  return w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
}

float GameWindow::pixelScaleY() const {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  getSurfaceSize(&pw, &ph);
  return h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f;
}

void GameWindow::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::takeScreenshot() {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string path = (std::filesystem::path(setup_.screenshotDir) / ("lumora-" + std::string(stamp) + ".png")).string();
  std::string error;
  if (camera_.shoot(path, &error))
    std::cout << "lumora: screenshot written: " << path << std::endl;
  else
    std::cerr << "lumora: " << error << std::endl;
}

bool GameWindow::pumpEvents() {
  const engine::Size& design = engine::Director::getInstance().getWinSize();
  const engine::Viewport viewport = renderer_->currentViewport(design);
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      // The loop goes on after a quit, so the events still waiting are handled; only the return
      // value changes.
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: open = false; break;
          case SDL_WINDOWEVENT_LEAVE:
          case SDL_WINDOWEVENT_FOCUS_LOST: pointer_.cancel(); break;
          case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimised_) {
              minimised_ = true;
              pointer_.cancel();
              GameStart::enteredBackground();
            }
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            // SDL also sends SHOWN when the window first opens, so minimised_ lets the foreground
            // call run only after a background call.
            if (minimised_) {
              minimised_ = false;
              GameStart::willEnterForeground();
            }
            break;
          default: break;
        }
        break;
      // After a device reset the textures are gone, after a targets reset what was drawn into
      // them. Both run the surface hook again with the current pixel size.
      case SDL_RENDER_DEVICE_RESET:
      case SDL_RENDER_TARGETS_RESET: {
        int w = 0, h = 0;
        getSurfaceSize(&w, &h);
        std::string error;
        GameStart::surfaceCreated(w, h, &error);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          pointer_.press(e.button.x * pixelScaleX(), e.button.y * pixelScaleY(), viewport);
        break;
      case SDL_MOUSEMOTION: {
        if (!pointer_.isDown()) break;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (e.motion.x < 0 || e.motion.y < 0 || e.motion.x >= w || e.motion.y >= h) {
          pointer_.cancel();
        } else {
          pointer_.move(e.motion.x * pixelScaleX(), e.motion.y * pixelScaleY(), viewport);
        }
        break;
      }
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          pointer_.release(e.button.x * pixelScaleX(), e.button.y * pixelScaleY(), viewport);
        break;
      case SDL_TEXTINPUT:
        if (engine::EditBox* box = engine::EditBox::getFocused()) box->insertText(e.text.text);
        break;
      case SDL_KEYDOWN: {
        const SDL_Keycode key = e.key.keysym.sym;
        // F11 and F12 come before the edit box test, so they work while typing too.
        if (key == SDLK_F11) {
          toggleFullscreen();
          break;
        }
        if (key == SDLK_F12) {
          takeScreenshot();
          break;
        }
        // While an edit box is edited, the keys type; Escape still goes back.
        if (engine::EditBox* box = engine::EditBox::getFocused()) {
          if (key == SDLK_BACKSPACE) box->deleteBackward();
          else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) box->sendReturn();
          else if (key == SDLK_ESCAPE) DesktopShortcuts::press(DesktopShortcuts::Key::Escape);
          // Without this break, typing an m into the box would also mute the game.
          break;
        }
        DesktopShortcuts::Key k;
        // Key repeats are dropped, so holding Space presses the button once; Backspace in an edit
        // box does repeat.
        if (e.key.repeat == 0 && shortcut(key, &k)) DesktopShortcuts::press(k);
        break;
      }
      default: break;
    }
  }
  // Typed text only while a box is being edited.
  const bool editing = engine::EditBox::getFocused() != nullptr;
  // Checked after the events, since any of them may have changed the focused box. SDL is called
  // only when the state differs, not on every frame.
  if (editing != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (editing) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
  return open;
}

void GameWindow::present() {
  SDL_RenderPresent(renderer_->getSdlRenderer());
  // Paced at 60 frames a second whether or not the renderer waits for the screen.
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const auto frame = static_cast<std::uint64_t>(static_cast<double>(frequency) * kFrameSeconds);
  std::uint64_t now = SDL_GetPerformanceCounter();
  // Starting again from now drops the lost time; without it a long stall would be followed by a
  // burst of frames with no wait. A delay of up to one frame is kept and made up by shorter waits.
  if (nextFrame_ == 0 || now > nextFrame_ + frame) nextFrame_ = now;  // first frame, or fell behind
  nextFrame_ += frame;
  // The test keeps the unsigned subtraction from wrapping. The wait is cut to whole milliseconds:
  // 16,666,666 ticks at 1,000,000,000 a second give 16.
  if (now < nextFrame_) SDL_Delay(static_cast<Uint32>((nextFrame_ - now) * 1000 / frequency));
}
