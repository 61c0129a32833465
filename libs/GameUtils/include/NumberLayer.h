#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace GameUtils {

// A number drawn with one picture per character (digits, "Dot", "Comma", "x", "plus",
// "minus", each named by the picture-name format), centred on the layer's origin, with
// optional thousands commas, a leading "x" and a sign; and the animated count-ups of win
// displays (a steady climb to a target, or a run of random numbers ending on the target).
//
// The two formats may come from theme data: the number format must hold one real
// conversion and the picture format one text conversion; anything else draws nothing and
// logs a line. Transitions run as actions on the layer (tag kTransitionTag) under the
// director's clock and end with the target displayed; a new number or transition replaces
// a running one. Created by the game's screens; main thread.
class NumberLayer : public engine::Layer {
 public:
  static constexpr int kTransitionTag = 0x4E4C;

  static engine::RefPtr<NumberLayer> create(const std::string& pictureFormat, const std::string& numberFormat,
                                            double number);
  static engine::RefPtr<NumberLayer> create(const std::string& pictureFormat, const std::string& numberFormat,
                                            double number, bool withComma, float spacing, bool withX, bool withSign);

  NumberLayer() = default;
  bool init(const std::string& pictureFormat, const std::string& numberFormat, double number, bool withComma,
            float spacing, bool withX, bool withSign);

  // Draws `number` at once (stops a running transition).
  void setNumber(double number);
  double getDisplayNumber() const { return displayNumber_; }
  // 30 steps from the displayed number to `target`: 27 every 0.08 s, then 3 every 0.2 s.
  void setNumberWithTransition(double target);
  // 40 steps of random whole numbers below the number displayed at the start, the last one
  // the target: 3 every 0.2 s, 30 every 0.1 s, 3 every 0.2 s, 2 every 0.4 s, 2 every 0.8 s.
  void setNumberWithRandomTransition(double target);
  bool isTransitionRunning() const;

  // The characters drawn for the displayed number (after commas, sign and "x") and the
  // picture-name part of each drawn sprite, in order.
  const std::string& getText() const { return text_; }
  const std::vector<std::string>& getPictureNames() const { return pictureNames_; }
  // The spacing as stored: the given spacing / content scale factor x 2.
  float getSpacing() const { return spacing_; }

  // The text for `number` under the formats and flags (step 1 to 3 of drawing); empty
  // when the number format is refused.
  static std::string textFor(const std::string& numberFormat, double number, bool withComma, bool withX,
                             bool withSign);
  // The picture-name part of a character: "Dot", "Comma", "x", the digit, "plus", "minus";
  // empty for any other character.
  static std::string pictureNameOf(char c);

 private:
  void draw(double number);
  void stopTransition();
  void runSteps(const std::vector<std::pair<int, float>>& phases, std::vector<double> values);

  std::string pictureFormat_;
  std::string numberFormat_;
  double displayNumber_ = 0.0;
  bool withComma_ = true;
  bool withX_ = false;
  bool withSign_ = false;
  float spacing_ = 0.0f;
  // Transition state.
  double transitionStart_ = 0.0;
  double transitionTarget_ = 0.0;
  int stepsLeft_ = 0;
  std::string text_;
  std::vector<std::string> pictureNames_;
};

}  // namespace GameUtils
