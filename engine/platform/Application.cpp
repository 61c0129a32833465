/*
 * Holds the process-wide pointer to the application constructed last and turns the launch result
 * into an exit code.
 */
#include "engine/platform/Application.h"

namespace engine {

namespace {
Application* current = nullptr;
}

Application::Application() { current = this; }

Application::~Application() {
  // A later instance may have replaced this one.
  if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

int Application::run() {
  launched_ = applicationDidFinishLaunching();
  return launched_ ? 0 : 1;
}

}  // namespace engine
