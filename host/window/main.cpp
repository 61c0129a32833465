// lumora: the game in a window. Starts the game the way the device's host does: the Java
// half in a Java VM that loads the game library (its load hook runs), the game's services,
// a window whose drawing surface is handed to the surface-created hook, then 60 frames a
// second through the director until the window closes, when the game goes to the
// background (the profile is backed up) and the program ends. See WindowOptions::usage().

#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Classes/network/GameServerHelper.h"
#include "Classes/platform/JavaRuntime.h"
#include "engine/platform/ProductSettings.h"
#include "engine/scene/Director.h"
#include "host/script/Script.h"
#include "host/script/ScriptRunner.h"
#include "host/services/ConsoleLogFile.h"
#include "host/services/FrameClock.h"
#include "host/services/GameStart.h"
#include "host/services/HostServices.h"
#include "host/services/SeededRandomSource.h"
#include "host/window/DesktopShortcuts.h"
#include "host/window/GameWindow.h"
#include "host/window/WindowOptions.h"

#include <SDL.h>

namespace {

// Plays until the window closes: game time follows the wall clock, at most a tenth of a
// second a frame (a frame held up by the machine does not jump the reels).
void play(GameWindow& window) {
  engine::Director& director = engine::Director::getInstance();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  std::uint64_t last = SDL_GetPerformanceCounter();
  while (window.pumpEvents()) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    if (dt > 0.1f) dt = 0.1f;
    director.tick(dt);
    window.present();
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Ctrl-C and a kill close the window like its close button even when the program was
  // started with them ignored (a background job of a script): SDL turns them into a quit
  // event only where they have their default action.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const std::optional<WindowOptions> options = WindowOptions::parse(args, &error);
  if (!options) {
    std::cerr << "lumora: " << error << "\n" << WindowOptions::usage();
    return 2;
  }
  if (options->help) {
    std::cout << WindowOptions::usage();
    return 0;
  }
  std::optional<Script> script;
  if (!options->script.empty()) {
    script = Script::load(options->script, &error);
    if (!script) {
      std::cerr << "lumora: " << error << "\n";
      return 2;
    }
  }

  // The data folder first: the Java half keeps its files there and reads its settings from it.
  if (!HostServices::useDataFolder(options->dataDir, &error)) {
    std::cerr << "lumora: " << error << "\n";
    return 2;
  }
  ConsoleLogFile log;
  if (!options->verbose) log.open(options->dataDir, "lumora.log");

  // 1. The library is loaded by the Java VM, so its load hook runs.
  JavaRuntime::Options java;
  // The VM leaves SIGINT and SIGTERM alone, so Ctrl-C and a kill close the window the way
  // its close button does (the profile backed up) instead of ending the process at once.
  java.vmOptions.push_back("-Xrs");
  if (!JavaRuntime::start(java)) {
    std::cerr << "lumora: the Java half could not be started (see " << (log.getPath().empty() ? "stderr" : log.getPath())
              << "); is build/lib/lumora.jar built?\n";
    return 2;
  }

  HostServices services;
  HostServices::Setup setup;
  setup.dataDir = options->dataDir;
  setup.contentDir = options->contentDir.empty() ? std::string(LUMORA_CONTENT_DIR) : options->contentDir;
  setup.audio = options->mute ? HostServices::Audio::kRecording : HostServices::Audio::kDevice;
  if (!services.start(setup, &error)) {
    std::cerr << "lumora: " << error << "\n";
    return 2;
  }

  GameWindow::Setup windowSetup;
  windowSetup.width = options->width;
  windowSetup.height = options->height;
  windowSetup.software = options->software;
  windowSetup.fullscreen = options->fullscreen;
  const std::string title = engine::ProductSettings::getInstance()->getString("productDisplayName");
  if (!title.empty()) windowSetup.title = title;
  windowSetup.screenshotDir = services.getDataDir() + "screenshots";
  std::unique_ptr<GameWindow> window = GameWindow::create(windowSetup, &error);
  if (!window) {
    std::cerr << "lumora: " << error << "\n"
              << "lumora: without a display, build/host/lumora-headless plays the game (or a script) headless\n";
    return 2;
  }
  window->attach();
  std::cout << "lumora: data " << services.getDataDir() << ", server " << GameServerHelper::getServerUrl()
            << ", renderer " << window->describeRenderer() << "\n";
  if (!log.getPath().empty()) std::cout << "lumora: the game's log is " << log.getPath() << "\n";
  std::cout.flush();

  if (options->seed) SeededRandomSource::install(*options->seed);
  FrameClock clock;
  if (script) FrameClock::freeze();  // a script plays the same game time as it does headless

  // 2. The drawing surface exists: the hook launches the game.
  int width = 0, height = 0;
  window->getSurfaceSize(&width, &height);
  if (!GameStart::surfaceCreated(width, height, &error)) {
    std::cerr << "lumora: " << error << "\n";
    return 1;
  }
  DesktopShortcuts::applySoundSettings();

  int status = 0;
  if (script) {
    ScriptRunner::Host host;
    host.frame = [&](float seconds) {
      if (!window->pumpEvents()) return false;
      clock.frame(seconds);
      window->present();
      return true;
    };
    ScreenshotCamera camera;
    host.screenshot = [&camera](const std::string& path, std::string* why) { return camera.shoot(path, why); };
    ScriptRunner runner(host, std::cout, std::cerr);
    runner.setScreenshotDir(options->shotsDir);
    const ScriptRunner::Result result = runner.run(*script);
    status = result == ScriptRunner::kPassed ? 0 : (result == ScriptRunner::kStopped ? 3 : 1);
  } else {
    play(*window);
  }

  // Closing the window is the application going to the background for good.
  GameStart::enteredBackground();
  window.reset();
  services.stop();
  std::cout << "lumora: the profile is saved and backed up\n";
  return status;
}
