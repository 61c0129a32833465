#pragma once

#include <string>

// An X server of our own for a test: Xvfb on the first free display number (it picks one
// and tells us through a pipe), stopped with the fixture. Xvfb comes from Debian's xvfb
// package, which scripts/deps.sh installs; the test installs nothing.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool ok() const { return !name_.empty(); }
  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }
  const std::string& error() const { return error_; }

 private:
  int pid_ = -1;
  std::string name_;
  std::string error_;
};
