/*
 * Converts between JSON text and values, and narrows loosely typed values to C++ types. Key
 * lookups go through member, whose shared null lets a wrong container, a missing key and a
 * mistyped value all end at the same fallback. Integer reads are layered: int64Of decides what
 * counts as integral, intOf narrows that, and getInt or getInt64 supplies the fallback.
 */
#include "Classes/network/JsonHelper.h"

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

#include <json/reader.h>
#include <json/writer.h>

std::string JsonHelper::writeJson(const Json::Value& value) {
  // The styled writer's layout is what the server has always received; it is deprecated in
  // favour of the stream builder, whose output differs in spacing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  Json::StyledWriter writer;
  return writer.write(value);
#pragma GCC diagnostic pop
}

Json::Value JsonHelper::parseJson(const std::string& text) {
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  builder["failIfExtra"] = true;
  // With duplicates accepted the last one wins: {"a":1,"a":2} reads a as 2.
  builder["rejectDupKeys"] = false;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  // The reader throws, instead of returning false, when nesting passes its stack limit; the catch
  // gives that input the same null result as a syntax error.
  try {
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return Json::Value();
  } catch (const std::exception&) {
    return Json::Value();
  }
  return root;
}

const Json::Value& JsonHelper::member(const Json::Value& object, const char* key) {
  static const Json::Value kNull;
  if (!object.isObject()) return kNull;
  // The result refers into the caller's object, so it must not outlive that object or a change to
  // it.
  const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
  return found ? *found : kNull;
}

const Json::Value* JsonHelper::object(const Json::Value& o, const char* key) {
  const Json::Value& v = member(o, key);
  return v.isObject() ? &v : nullptr;
}

const Json::Value* JsonHelper::array(const Json::Value& o, const char* key) {
  const Json::Value& v = member(o, key);
  return v.isArray() ? &v : nullptr;
}

std::optional<std::int64_t> JsonHelper::int64Of(const Json::Value& v) {
  if (v.isInt64()) return v.asInt64();
  if (v.isUInt64()) return std::nullopt;  // above the signed range
  if (v.isDouble()) {
    // The upper bound is strict because 2^63 itself does not fit and casting it would be
    // undefined. 3.0 gives 3; 3.5 gives nothing.
    const double d = v.asDouble();
    // the bounds are exact powers of two, so the comparison is exact
    if (std::isfinite(d) && std::floor(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
      return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

std::optional<int> JsonHelper::intOf(const Json::Value& v) {
  auto i = int64Of(v);
  // Checked before the cast, so 2147483648 yields nothing and getInt returns its fallback, not a
  // wrapped negative.
  if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*i);
}

std::optional<double> JsonHelper::numberOf(const Json::Value& v) {
  if (v.isNumeric() && !v.isBool()) return v.asDouble();
  return std::nullopt;
}

int JsonHelper::getInt(const Json::Value& o, const char* key, int fallback) {
  return intOf(member(o, key)).value_or(fallback);
}

std::int64_t JsonHelper::getInt64(const Json::Value& o, const char* key, std::int64_t fallback) {
  return int64Of(member(o, key)).value_or(fallback);
}

double JsonHelper::getDouble(const Json::Value& o, const char* key, double fallback) {
  return numberOf(member(o, key)).value_or(fallback);
}

std::string JsonHelper::getString(const Json::Value& o, const char* key, const std::string& fallback) {
  const Json::Value& v = member(o, key);
  return v.isString() ? v.asString() : fallback;
}

bool JsonHelper::getBool(const Json::Value& o, const char* key, bool fallback) {
  const Json::Value& v = member(o, key);
  if (v.isBool()) return v.asBool();
  if (auto d = numberOf(v)) return *d != 0.0;
  return fallback;
}

std::string JsonHelper::textOf(const Json::Value& v) {
  if (v.isString()) return v.asString();
  if (v.isBool()) return v.asBool() ? "true" : "false";
  // Tried before the double branch so that a whole real such as 1e17 prints all its digits, not
  // "1e+17".
  if (auto i = int64Of(v)) return std::to_string(*i);
  if (v.isUInt64()) return std::to_string(v.asUInt64());
  if (v.isDouble()) {
    std::ostringstream out;
    // Seventeen significant digits let a double be read back exactly, at the price of 0.1 printing
    // as 0.10000000000000001.
    out.precision(17);
    out << v.asDouble();
    return out.str();
  }
  return std::string();
}
