/*
 * Implements the engine's variant value: a type tag selects which stored field is meaningful, and
 * the accessors convert on demand instead of failing. Text conversions go through the two
 * leading-number parsers, while container reads fall back to shared empty objects or a shared
 * null, so lookups can be chained without checks. Copies are deep; mutable container access may
 * replace what the value held.
 */
#include "engine/base/Value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
}  // namespace

std::int64_t leadingInteger(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  std::size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  // Requires a digit straight after the optional sign, so "-" and "abc" give 0. Parsing then
  // restarts at the sign: "  -42px" gives -42.
  if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return 0;
  errno = 0;
  long long v = std::strtoll(s.c_str() + start, nullptr, 10);
  return v;  // strtoll saturates on overflow, which is what a config reader wants
}

double leadingReal(const std::string& s) {
  const char* begin = s.c_str();
  char* end = nullptr;
  double v = std::strtod(begin, &end);
  // Overflowing text lands here too: "1e999" becomes infinity and so 0, whereas leadingInteger
  // saturates.
  if (end == begin || !std::isfinite(v)) {
    // strtod also accepts "inf"/"nan"/hex; a configuration never means those
    return 0.0;
  }
  // Refuse hexadecimal forms ("0x10") to keep "leading decimal" literal.
  std::size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) return 0.0;
  return v;
}

Value::Value(ValueVector v) : type_(Type::Array), array_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap m) : type_(Type::Dictionary), map_(std::make_unique<ValueMap>(std::move(m))) {}

Value::Value(const Value& o) : type_(o.type_), int_(o.int_), real_(o.real_), string_(o.string_) {
  if (o.array_) array_ = std::make_unique<ValueVector>(*o.array_);
  if (o.map_) map_ = std::make_unique<ValueMap>(*o.map_);
}

Value& Value::operator=(const Value& o) {
  if (this != &o) {
    // Copies before the old contents are released, because `o` may live inside this value's own
    // container, as in `v = v["child"]`.
    Value copy(o);
    *this = std::move(copy);
  }
  return *this;
}

bool Value::asBool() const {
  switch (type_) {
    case Type::Bool:
    case Type::Integer: return int_ != 0;
    case Type::Real: return real_ != 0.0;
    // An exact text comparison, not a numeric one: "0.0" and "False" are true, although a Real 0.0
    // is false.
    case Type::String: return !(string_.empty() || string_ == "0" || string_ == "false");
    default: return false;
  }
}

std::int64_t Value::asInt64() const {
  switch (type_) {
    case Type::Bool:
    case Type::Integer: return int_;
    case Type::Real:
      if (!std::isfinite(real_)) return 0;
      // saturate like the string form; converting a real outside the range is undefined
      if (real_ >= 9223372036854775808.0) return INT64_MAX;
      // The lower bound is itself a valid int64, so only values below it saturate; the upper
      // constant is one past INT64_MAX, hence `>=` there.
      if (real_ < -9223372036854775808.0) return INT64_MIN;
      return static_cast<std::int64_t>(real_);
    case Type::String: return leadingInteger(string_);
    default: return 0;
  }
}

int Value::asInt() const {
  std::int64_t v = asInt64();
  // Clamps instead of wrapping: 3000000000 gives 2147483647.
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int>(v);
}

double Value::asDouble() const {
  switch (type_) {
    case Type::Bool:
    case Type::Integer: return static_cast<double>(int_);
    case Type::Real: return real_;
    case Type::String: return leadingReal(string_);
    default: return 0.0;
  }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

std::string Value::asString() const {
  switch (type_) {
    case Type::Bool: return int_ ? "1" : "0";
    case Type::Integer: return std::to_string(int_);
    case Type::Real: {
      char buf[64];
      // The shortest form of any double fits the buffer, so the error code is not checked. A whole
      // real has no fraction: 3.0 gives "3".
      auto r = std::to_chars(buf, buf + sizeof buf, real_);
      return std::string(buf, r.ptr);
    }
    case Type::String: return string_;
    default: return {};
  }
}

const ValueVector& Value::asArray() const { return array_ ? *array_ : kEmptyVector; }
const ValueMap& Value::asDictionary() const { return map_ ? *map_ : kEmptyMap; }

ValueVector& Value::array() {
  // Any scalar or dictionary held before is discarded by this assignment.
  if (type_ != Type::Array) *this = Value(ValueVector{});
  return *array_;
}

ValueMap& Value::dictionary() {
  if (type_ != Type::Dictionary) *this = Value(ValueMap{});
  return *map_;
}

const Value& Value::operator[](const std::string& key) const {
  // Unlike std::map's operator[], a lookup never inserts, so `v["a"]["b"]` is harmless when "a" is
  // absent.
  if (!map_) return null();
  auto it = map_->find(key);
  return it == map_->end() ? null() : it->second;
}

const Value& Value::at(std::size_t index) const {
  if (!array_ || index >= array_->size()) return null();
  return (*array_)[index];
}

// True for a key that stores a null value, which operator[] alone cannot tell from a missing key.
bool Value::has(const std::string& key) const { return map_ && map_->count(key) != 0; }

std::size_t Value::size() const {
  if (array_) return array_->size();
  if (map_) return map_->size();
  return 0;
}

bool Value::operator==(const Value& o) const {
  // No conversion takes place: Integer 1, Real 1.0 and String "1" all differ. Containers compare
  // element by element under the same rule.
  if (type_ != o.type_) return false;
  switch (type_) {
    case Type::Null: return true;
    case Type::Bool:
    case Type::Integer: return int_ == o.int_;
    case Type::Real: return real_ == o.real_;
    case Type::String: return string_ == o.string_;
    case Type::Array: return asArray() == o.asArray();
    case Type::Dictionary: return asDictionary() == o.asDictionary();
  }
  return false;
}

const Value& Value::null() {
  static const Value kNull;
  return kNull;
}

}  // namespace engine
