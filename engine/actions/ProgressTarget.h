#pragma once

namespace engine {

// Something with a fill percentage (0 to 100), such as a progress-timer bar; what
// ProgressTo / ProgressFromTo animate. A node implements it alongside Node.
class ProgressTarget {
 public:
  virtual ~ProgressTarget() = default;
  virtual void setPercentage(float percentage) = 0;
  virtual float getPercentage() const = 0;
};

}  // namespace engine
