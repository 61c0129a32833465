#pragma once

#include "server/rules/CoinBalance.h"

#include <json/value.h>

#include <cstdint>
#include <string>

namespace lumora::server {

// Typed reads of request members. A missing member throws RequestError
// "REQUEST__MISSING_FIELD", a member of the wrong type or out of range
// "REQUEST__BAD_FIELD", both naming the member; nothing here lets a jsoncpp conversion
// exception escape. Stateless; any thread.
class JsonFields {
public:
    static const Json::Value& object(const Json::Value& parent, const char* key);
    static const Json::Value& array(const Json::Value& parent, const char* key);
    static const Json::Value* optionalArray(const Json::Value& parent, const char* key);

    // strings are limited in length (bytes) so that a record cannot grow the database
    static std::string string(const Json::Value& parent, const char* key, std::size_t maxLength = 256);
    static std::string optionalString(const Json::Value& parent, const char* key, const std::string& fallback,
                                      std::size_t maxLength = 256);
    static std::string nonEmptyString(const Json::Value& parent, const char* key, std::size_t maxLength = 256);

    // integral numbers: JSON integers, or reals whose value is a whole number
    static std::int64_t int64(const Json::Value& parent, const char* key);
    static std::int64_t optionalInt64(const Json::Value& parent, const char* key, std::int64_t fallback);
    static int int32(const Json::Value& parent, const char* key);
    static int optionalInt32(const Json::Value& parent, const char* key, int fallback);

    // an amount in hundredths: any finite number up to kMaxAmount in size, rounded to the
    // nearest integer (the client computes value x 100 in single precision and sends it
    // as a real)
    static std::int64_t hundredths(const Json::Value& parent, const char* key);
    // an amount in hundredths sent as an integer, within the same bound
    static std::int64_t integralHundredths(const Json::Value& parent, const char* key);
    // the largest amount accepted (2^53), so sums of amounts cannot overflow
    static constexpr std::int64_t kMaxAmount = CoinBalance::kMaxTotal;

    static bool optionalBool(const Json::Value& parent, const char* key, bool fallback);

    // the same conversions on an element value (arrays of ids)
    static std::int64_t int64Value(const Json::Value& value, const char* what);
    static std::string stringValue(const Json::Value& value, const char* what, std::size_t maxLength = 256);
};

} // namespace lumora::server
