#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// The application the engine runs: the game derives from it and answers the three moments
// of its life (launch finished, entered the background, about to come back). The host
// creates the one instance when the drawing surface first exists, gives it the surface's
// frame size in pixels and calls run(); later it reports the moves to and from the
// background. The animation interval, the content scale factor and the statistics display
// are what the launch sets up for the host's main loop.
//
// One instance per process (getInstance()); main thread.
class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The instance being run, or null.
  static Application* getInstance();

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  // Launches: applicationDidFinishLaunching(); 0 when it succeeded, 1 otherwise.
  int run();
  bool isLaunched() const { return launched_; }

  // The drawing surface's size in pixels.
  void setFrameSize(const Size& size) { frameSize_ = size; }
  const Size& getFrameSize() const { return frameSize_; }
  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double getAnimationInterval() const { return animationInterval_; }
  void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
  float getContentScaleFactor() const { return contentScaleFactor_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }

 private:
  Size frameSize_;
  double animationInterval_ = 1.0 / 60.0;
  float contentScaleFactor_ = 1.0f;
  bool displayStats_ = false;
  bool launched_ = false;
};

}  // namespace engine
