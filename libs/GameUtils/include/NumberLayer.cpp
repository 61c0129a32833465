/*
 * Turns a number into text and the text into a row of sprites, one per character, centred on the
 * origin. Creation, setNumber() and the transition steps end in draw(), which rebuilds the row and
 * records the number shown. Transitions work out their values up front and hand them to
 * runSteps(), which plays them as one tagged action; the tag is how a running transition is found
 * and stopped. A transition begun midway through another starts from the last step drawn.
 */
#include "libs/GameUtils/include/NumberLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Console.h"
#include "engine/platform/Random.h"
#include "libs/GameUtils/include/GameConfigs.h"
#include "libs/GameUtils/include/SafeFormat.h"

namespace GameUtils {

namespace {

float contentScaleFactor() {
  engine::RefPtr<GameConfigs> config = GameConfigs::getInstance(true);
  const float factor = config ? config->getContentScaleFactor() : 0.0f;
  return factor > 0.0f ? factor : 1.0f;  // an unconfigured device draws at 1:1
}

// "1234567.50" -> "1,234,567.50": groups of three digits counted from the right, in the
// part before the first ".".
std::string withCommas(const std::string& text) {
  // Whatever stands before the first digit, such as a minus sign, is kept and not counted in a
  // group: "-1234.5" becomes "-1,234.5".
  const std::size_t firstDigit = text.find_first_of("0123456789");
  if (firstDigit == std::string::npos) return text;
  std::size_t end = text.find('.', firstDigit);
  if (end == std::string::npos) end = text.size();
  std::size_t digitsEnd = firstDigit;
  while (digitsEnd < end && text[digitsEnd] >= '0' && text[digitsEnd] <= '9') ++digitsEnd;
  const std::string digits = text.substr(firstDigit, digitsEnd - firstDigit);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: with 7 digits,
    // before index 1 (6 left) and index 4 (3 left).
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return text.substr(0, firstDigit) + grouped + text.substr(digitsEnd);
}

}  // namespace

engine::RefPtr<NumberLayer> NumberLayer::create(const std::string& pictureFormat, const std::string& numberFormat,
                                                double number) {
  return create(pictureFormat, numberFormat, number, true, 0.0f, false, false);
}

engine::RefPtr<NumberLayer> NumberLayer::create(const std::string& pictureFormat, const std::string& numberFormat,
                                                double number, bool withComma, float spacing, bool withX,
                                                bool withSign) {
  return engine::makeInitialised<NumberLayer>(pictureFormat, numberFormat, number, withComma, spacing, withX,
                                               withSign);
}

bool NumberLayer::init(const std::string& pictureFormat, const std::string& numberFormat, double number,
                       bool withComma, float spacing, bool withX, bool withSign) {
  if (!engine::Layer::init()) return false;
  pictureFormat_ = pictureFormat;
  numberFormat_ = numberFormat;
  withComma_ = withComma;
  withX_ = withX;
  withSign_ = withSign;
  // Spacing is given in points of a double-density design.
  spacing_ = spacing / contentScaleFactor() * 2.0f;
  draw(number);
  return true;
}

std::string NumberLayer::pictureNameOf(char c) {
  switch (c) {
    case '.': return "Dot";
    case ',': return "Comma";
    case 'x': return "x";
    case '+': return "plus";
    case '-': return "minus";
    default: break;
  }
  if (c >= '0' && c <= '9') return std::string(1, c);
  return std::string();
}

// The order of the steps matters: commas go in first, then the sign in front, then the x before
// that, so -1234 with all three flags and the format "%.0f" gives "x-1,234".
std::string NumberLayer::textFor(const std::string& numberFormat, double number, bool withComma, bool withX,
                                 bool withSign) {
  std::string why;
  // With the sign flag the sign is drawn once, in front, whatever the format does.
  const double shown = withSign ? std::fabs(number) : number;
  std::optional<std::string> text = SafeFormat::format(numberFormat, SafeFormat::pack(shown), 256, &why);
  if (!text) {
    engine::Console::log("number layer: number format \"%s\" refused: %s", numberFormat.c_str(), why.c_str());
    return std::string();
  }
  std::string out = withComma ? withCommas(*text) : *text;
  if (withSign) out.insert(out.begin(), number < 0.0 ? '-' : '+');
  if (withX) out.insert(out.begin(), 'x');
  return out;
}

// Rebuilds the row from nothing, removing every child of the layer, so a child added from outside
// does not survive the next number.
void NumberLayer::draw(double number) {
  text_ = textFor(numberFormat_, number, withComma_, withX_, withSign_);
  pictureNames_.clear();
  removeAllChildren();
  std::vector<engine::RefPtr<engine::Sprite>> sprites;
  for (char c : text_) {
    const std::string name = pictureNameOf(c);
    if (name.empty()) continue;
    std::string why;
    std::optional<std::string> picture = SafeFormat::format(pictureFormat_, SafeFormat::pack(name), 1024, &why);
    if (!picture) {
      engine::Console::log("number layer: picture format \"%s\" refused: %s", pictureFormat_.c_str(), why.c_str());
      // The picture format is shared by all characters, so stopping here avoids a log line for
      // each one.
      break;
    }
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create(*picture);
    if (!sprite || !sprite->hasTexture()) continue;  // a missing picture leaves the character out
    sprites.push_back(sprite);
    pictureNames_.push_back(name);
  }
  float x = 0.0f;
  float previousWidth = 0.0f;
  float total = 0.0f;
  float height = 0.0f;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const engine::Size& size = sprites[i]->getContentSize();
    // Each sprite has spacing_ on both sides, so neighbours are 2 x spacing_ apart. Widths 20 and
    // 10 with spacing 1 give x = 11 and 28 and a total of 34; centring then moves them to -6 and
    // 11.
    x = i == 0 ? size.width / 2.0f + spacing_ : x + previousWidth / 2.0f + size.width / 2.0f + 2.0f * spacing_;
    previousWidth = size.width;
    total += size.width + 2.0f * spacing_;
    height = std::max(height, size.height);
    sprites[i]->setPosition(x, 0.0f);
    addChild(sprites[i].get(), 0, static_cast<int>(i + 1));
  }
  // Centre the row on the layer's origin.
  for (const engine::RefPtr<engine::Sprite>& sprite : sprites)
    sprite->setPosition(sprite->getPositionX() - total / 2.0f, 0.0f);
  // The inverse of the factor applied to the spacing in init(): at a content scale factor of 2
  // both are 1, at 1 the size is half the row's extent.
  const float factor = contentScaleFactor() * 0.5f;
  setContentSize(engine::Size(total * factor, height * factor));
  displayNumber_ = number;
}

void NumberLayer::setNumber(double number) {
  stopTransition();
  draw(number);
}

void NumberLayer::stopTransition() {
  stopActionByTag(kTransitionTag);
  stepsLeft_ = 0;
}

bool NumberLayer::isTransitionRunning() const { return getActionByTag(kTransitionTag) != nullptr; }

// Each step waits first and draws after, so the first value appears one interval after the call.
// The phase counts must add up to at least the number of values, as values beyond them are not
// shown.
void NumberLayer::runSteps(const std::vector<std::pair<int, float>>& phases, std::vector<double> values) {
  stopTransition();
  std::vector<engine::RefPtr<engine::FiniteTimeAction>> steps;
  std::size_t index = 0;
  for (const auto& [count, interval] : phases) {
    for (int n = 0; n < count && index < values.size(); ++n, ++index) {
      const double value = values[index];
      steps.push_back(engine::DelayTime::create(interval));
      steps.push_back(engine::CallFunc::create([this, value] {
        --stepsLeft_;
        draw(value);
      }));
    }
  }
  stepsLeft_ = static_cast<int>(index);
  if (steps.empty()) return;
  engine::RefPtr<engine::Sequence> run = engine::Sequence::create(std::move(steps));
  run->setTag(kTransitionTag);
  runAction(run);
}

void NumberLayer::setNumberWithTransition(double target) {
  constexpr int kSteps = 30;
  transitionStart_ = displayNumber_;
  transitionTarget_ = target;
  const double step = (target - transitionStart_) / kSteps;
  std::vector<double> values;
  double value = transitionStart_;
  for (int i = 0; i < kSteps; ++i) {
    value += step;
    if ((step >= 0.0 && value > target) || (step < 0.0 && value < target)) value = target;
    values.push_back(value);
  }
  values.back() = target;  // sums of the step may miss it by a rounding error
  // From 0 to 300 the step is 10, so the values are 10, 20 and so on to 300, over 27 x 0.08 + 3 x
  // 0.2 = 2.76 s.
  runSteps({{27, 0.08f}, {3, 0.2f}}, std::move(values));
}

void NumberLayer::setNumberWithRandomTransition(double target) {
  constexpr int kSteps = 40;
  transitionStart_ = displayNumber_;
  transitionTarget_ = target;
  const double below = std::floor(transitionStart_);
  std::vector<double> values;
  for (int i = 0; i < kSteps - 1; ++i) {
    const double unit = static_cast<double>(engine::Random::uniform32()) / 4294967296.0;  // [0, 1)
    // A start below 1 leaves no range to draw from, so all steps before the last show 0. From
    // 250.5 the bound is 250, and a unit of 0.5 gives 125.
    values.push_back(below > 0.0 ? std::floor(unit * below) : 0.0);
  }
  values.push_back(target);
  // The counts add up to the 40 values and the waits to 6.6 s, slowing down towards the target.
  runSteps({{3, 0.2f}, {30, 0.1f}, {3, 0.2f}, {2, 0.4f}, {2, 0.8f}}, std::move(values));
}

}  // namespace GameUtils
