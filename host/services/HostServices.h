#pragma once

#include <memory>
#include <string>

namespace engine {
class Renderer;
}

// Starts the game's process-wide services for the host programs (the window, the headless
// runner, the scripted sessions): the writable directory, the product settings read from it,
// the resource search path on the built-in content, the player profile (whose first use
// checks the store file and restores it from its backup when the check fails), the design
// size the configuration asks for, the renderer, the audio back end, the connection state
// (the desktop setting, as no Java half runs) and the HTTP client. The launch itself is the
// application's (GameStart::openFirstScene). stop() is the checkpoint the application makes
// when it goes to the background: the profile store is checked and backed up, and the
// network thread ends.
//
// One instance, made by the host's main() on the main thread before any scene exists.
class HostServices {
 public:
  enum class Audio { kRecording, kDevice };

  struct Setup {
    std::string dataDir;     // empty: the engine's per-user data folder
    std::string contentDir;  // the built-in content (configs/, rm001/, ...)
    std::shared_ptr<engine::Renderer> renderer;
    Audio audio = Audio::kRecording;
  };

  HostServices() = default;
  HostServices(const HostServices&) = delete;
  HostServices& operator=(const HostServices&) = delete;
  ~HostServices();

  // False with a readable reason when the data folder cannot be used or the content folder
  // holds no game configuration; nothing of the game has been touched then.
  bool start(const Setup& setup, std::string* error);
  // Makes `dataDir` (empty: the engine's per-user data folder) the writable folder, creating
  // it, and reads the product settings from it. start() does this first; a host that
  // starts the Java half calls it before, so the Java half finds the folder and settings.
  static bool useDataFolder(const std::string& dataDir, std::string* error);
  // Checks and backs up the profile store and stops the network thread. Idempotent.
  void stop();

  const std::string& getDataDir() const { return dataDir_; }
  const std::string& getContentDir() const { return contentDir_; }

 private:
  bool started_ = false;
  std::string dataDir_;
  std::string contentDir_;
};
