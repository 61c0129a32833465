#pragma once

// The coin display's count from the value shown last to a new one: 20 equal steps, the
// last tick showing the new value exactly (the first tick at which the remaining difference
// reaches zero or passes it in the step's direction). Pure, no engine; one thread.
class CoinCountUp {
 public:
  static constexpr int kSteps = 20;
  static constexpr float kStepSeconds = 0.05f;

  // Starts a count; false (nothing to count) when the value did not change.
  bool start(double from, double to);
  // One step: the value to show; running() turns false on the step that ends the count.
  double step();
  bool running() const { return running_; }
  double target() const { return to_; }

 private:
  double current_ = 0.0;
  double to_ = 0.0;
  double remaining_ = 0.0;
  double step_ = 0.0;
  bool running_ = false;
};
