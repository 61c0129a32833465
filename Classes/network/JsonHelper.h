#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <json/value.h>

// Reading and writing the game server's JSON bodies.
//
// writeJson gives the styled text every request body is sent as (indented, one member a
// line). parseJson gives the document, or a null value when the text does not parse.
// Answers are untrusted, so handlers read them only through the checked accessors here:
// a missing member, a member of another type or a container of the wrong kind reads as
// null / nothing and never throws. Static; any thread.
class JsonHelper {
 public:
  static std::string writeJson(const Json::Value& value);
  // Comments are accepted; trailing garbage is not.
  static Json::Value parseJson(const std::string& text);

  // The member of an object; null for a non-object or a missing key.
  static const Json::Value& member(const Json::Value& object, const char* key);
  // A member that is an object / array, else nothing.
  static const Json::Value* object(const Json::Value& object, const char* key);
  static const Json::Value* array(const Json::Value& object, const char* key);

  // Integral numbers only (a real with no fraction counts); nothing for any other type
  // or a value outside the range.
  static std::optional<std::int64_t> int64Of(const Json::Value& value);
  static std::optional<int> intOf(const Json::Value& value);
  // Any number.
  static std::optional<double> numberOf(const Json::Value& value);

  // Member readers with a fallback for a missing or mistyped member.
  static int getInt(const Json::Value& object, const char* key, int fallback = 0);
  static std::int64_t getInt64(const Json::Value& object, const char* key, std::int64_t fallback = 0);
  static double getDouble(const Json::Value& object, const char* key, double fallback = 0.0);
  static std::string getString(const Json::Value& object, const char* key, const std::string& fallback = "");
  // true / false, or a number (non-zero is true).
  static bool getBool(const Json::Value& object, const char* key, bool fallback = false);
  // The text form of a scalar: strings as they are, integers in decimal, booleans as
  // "true" / "false"; empty for null and containers.
  static std::string textOf(const Json::Value& value);
};
