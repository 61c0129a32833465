#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
// Dictionary with string keys; ordered so that iteration and dumps are reproducible.
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

// The engine's dictionary / array / string value, also the in-memory form of property
// lists and of the key-value store.
//
// Scalars may be held typed (bool, integer, real) or as text; every accessor converts:
// text gives its leading decimal number (0 when there is none) and is false when empty,
// "0" or "false". Asking a scalar for an array or dictionary gives an empty one, never
// an error, because missing configuration values must not fail.
class Value {
 public:
  enum class Type { Null, Bool, Integer, Real, String, Array, Dictionary };

  Value() = default;
  Value(bool b) : type_(Type::Bool), int_(b ? 1 : 0) {}
  Value(int i) : type_(Type::Integer), int_(i) {}
  Value(unsigned int i) : type_(Type::Integer), int_(i) {}
  Value(long i) : type_(Type::Integer), int_(i) {}
  Value(long long i) : type_(Type::Integer), int_(i) {}
  Value(unsigned long i) : type_(Type::Integer), int_(static_cast<std::int64_t>(i)) {}
  Value(unsigned long long i) : type_(Type::Integer), int_(static_cast<std::int64_t>(i)) {}
  Value(float d) : type_(Type::Real), real_(d) {}
  Value(double d) : type_(Type::Real), real_(d) {}
  Value(const char* s) : type_(Type::String), string_(s ? s : "") {}
  Value(std::string s) : type_(Type::String), string_(std::move(s)) {}
  Value(ValueVector v);
  Value(ValueMap m);

  Value(const Value& o);
  Value(Value&& o) noexcept = default;
  Value& operator=(const Value& o);
  Value& operator=(Value&& o) noexcept = default;
  ~Value() = default;

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool isString() const { return type_ == Type::String; }
  bool isArray() const { return type_ == Type::Array; }
  bool isDictionary() const { return type_ == Type::Dictionary; }
  bool isScalar() const { return type_ != Type::Null && type_ != Type::Array && type_ != Type::Dictionary; }

  bool asBool() const;
  int asInt() const;
  std::int64_t asInt64() const;
  float asFloat() const;
  double asDouble() const;
  // Text form of a scalar: integers in decimal, reals shortest round-trip, booleans as
  // "1" / "0"; empty for null, arrays and dictionaries.
  std::string asString() const;

  // Views of containers; an empty static container for any other type.
  const ValueVector& asArray() const;
  const ValueMap& asDictionary() const;
  // Mutable access turns a non-container into an empty one of that kind first.
  ValueVector& array();
  ValueMap& dictionary();

  // Dictionary member or array element; a shared null value when absent.
  const Value& operator[](const std::string& key) const;
  const Value& operator[](const char* key) const { return (*this)[std::string(key)]; }
  const Value& at(std::size_t index) const;
  bool has(const std::string& key) const;
  std::size_t size() const;

  bool operator==(const Value& o) const;
  bool operator!=(const Value& o) const { return !(*this == o); }

  static const Value& null();

 private:
  Type type_ = Type::Null;
  std::int64_t int_ = 0;
  double real_ = 0.0;
  std::string string_;
  // Containers live behind a pointer so that Value stays small and can be recursive.
  std::unique_ptr<ValueVector> array_;
  std::unique_ptr<ValueMap> map_;
};

// Leading decimal integer / real of a text, 0 when there is none ("12abc" -> 12).
std::int64_t leadingInteger(const std::string& s);
double leadingReal(const std::string& s);

}  // namespace engine
