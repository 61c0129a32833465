// Request bodies come from anyone who can reach the server: any bytes must parse to a value
// or be refused, what parses must write and read back to the same value, and every field
// reader must answer with a value in its bounds or a RequestError, never another exception.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "server/api/JsonCodec.h"
#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"

using lumora::server::JsonCodec;
using lumora::server::JsonFields;
using lumora::server::RequestError;

namespace {

void fault(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

template <class Read>
void attempt(Read read) {
  try {
    read();
  } catch (const RequestError& e) {
    if (e.result().empty()) fault("field refused without a result code");
  }
}

// Every reader on one member of an object.
void readMember(const Json::Value& parent, const char* key) {
  attempt([&] { JsonFields::object(parent, key); });
  attempt([&] { JsonFields::array(parent, key); });
  attempt([&] { JsonFields::optionalArray(parent, key); });
  attempt([&] {
    if (JsonFields::string(parent, key, 16).size() > 16) fault("string over its limit");
  });
  attempt([&] { JsonFields::optionalString(parent, key, "fallback"); });
  attempt([&] { JsonFields::nonEmptyString(parent, key); });
  attempt([&] { JsonFields::int64(parent, key); });
  attempt([&] { JsonFields::optionalInt64(parent, key, -1); });
  attempt([&] { JsonFields::int32(parent, key); });
  attempt([&] { JsonFields::optionalInt32(parent, key, -1); });
  attempt([&] {
    if (std::llabs(JsonFields::hundredths(parent, key)) > JsonFields::kMaxAmount) fault("amount over its bound");
  });
  attempt([&] {
    if (std::llabs(JsonFields::integralHundredths(parent, key)) > JsonFields::kMaxAmount)
      fault("integral amount over its bound");
  });
  attempt([&] { JsonFields::optionalBool(parent, key, false); });
  const Json::Value& value = parent.isObject() ? parent[key] : Json::Value::nullSingleton();
  attempt([&] { JsonFields::int64Value(value, key); });
  attempt([&] { JsonFields::stringValue(value, key); });
  if (value.isArray()) {
    for (Json::ArrayIndex i = 0; i < value.size() && i < 64; ++i) {
      attempt([&] { JsonFields::int64Value(value[i], key); });
      attempt([&] { JsonFields::stringValue(value[i], key); });
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto value = JsonCodec::parse(text);
  if (!value) return 0;
  const auto again = JsonCodec::parse(JsonCodec::write(*value));
  if (!again || !(*again == *value)) fault("written value does not read back the same");

  // the envelope, then each member of it and of its "data"
  readMember(*value, "requestCode");
  readMember(*value, "data");
  readMember(*value, "absent");
  int members = 0;
  for (const Json::Value* object : {&*value, value->isObject() ? &(*value)["data"] : nullptr}) {
    if (object == nullptr || !object->isObject()) continue;
    for (const std::string& key : object->getMemberNames()) {
      if (++members > 64) break;
      readMember(*object, key.c_str());
    }
  }
  return 0;
}
