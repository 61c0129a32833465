/*
 * Reads typed values out of a request and refuses what does not fit by throwing RequestError with
 * the member's name. The readers that take a key go through member, which treats an absent member
 * and an explicit null alike; required turns that null into a missing-field error, while the
 * optional readers return their fallback or a null pointer. Strings and integers are converted in
 * stringValue and int64Value, which also serve array elements. Returned references and pointers
 * lead into the parent value, which must outlive them.
 */
#include "server/api/JsonFields.h"

#include "server/api/RequestError.h"

#include <Poco/UTF8Encoding.h>

#include <cmath>
#include <limits>

namespace lumora::server {

namespace {

// 2^53: beyond it a real no longer holds every whole number, and amounts that large are
// not money anyway
constexpr double kMaxExactReal = 9007199254740992.0;

bool validUtf8(const std::string& s) {
    static const Poco::UTF8Encoding utf8;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const int left = static_cast<int>(end - p);
        // The length is compared with what is left before isLegal reads the bytes: for 61 C3, the
        // second step finds n = 2 with one byte left and refuses the text. An empty text passes.
        const int n = utf8.sequenceLength(p, left);
        if (n <= 0 || n > left || !Poco::UTF8Encoding::isLegal(p, n))
            return false;
        p += n;
    }
    return true;
}

const Json::Value& member(const Json::Value& parent, const char* key) {
    // Static because a reference to it is returned and must stay valid after the call.
    static const Json::Value null;
    if (!parent.isObject())
        throw RequestError("REQUEST__BAD_FIELD", key);
    // find does not add an absent key, as operator[] on a non-const value would.
    const Json::Value* found = parent.find(key, key + std::char_traits<char>::length(key));
    if (found == nullptr || found->isNull())
        return null;
    return *found;
}

const Json::Value& required(const Json::Value& parent, const char* key) {
    const Json::Value& v = member(parent, key);
    if (v.isNull())
        throw RequestError("REQUEST__MISSING_FIELD", key);
    return v;
}

} // namespace

const Json::Value& JsonFields::object(const Json::Value& parent, const char* key) {
    const Json::Value& v = required(parent, key);
    if (!v.isObject())
        throw RequestError("REQUEST__BAD_FIELD", key);
    return v;
}

const Json::Value& JsonFields::array(const Json::Value& parent, const char* key) {
    const Json::Value& v = required(parent, key);
    if (!v.isArray())
        throw RequestError("REQUEST__BAD_FIELD", key);
    return v;
}

// A null pointer means the member is absent, which differs from an empty array; another type is
// refused rather than treated as absent.
const Json::Value* JsonFields::optionalArray(const Json::Value& parent, const char* key) {
    const Json::Value& v = member(parent, key);
    if (v.isNull())
        return nullptr;
    if (!v.isArray())
        throw RequestError("REQUEST__BAD_FIELD", key);
    return &v;
}

// maxLength counts bytes, so 256 allows 128 two-byte characters; what is only the name reported in
// the error.
std::string JsonFields::stringValue(const Json::Value& v, const char* what, std::size_t maxLength) {
    if (!v.isString())
        throw RequestError("REQUEST__BAD_FIELD", what);
    std::string s = v.asString();
    // a NUL byte ends the text in C and is refused by PostgreSQL: no field may hold one; and
    // a text that is not UTF-8 would make every answer echoing it invalid JSON
    if (s.size() > maxLength || s.find('\0') != std::string::npos || !validUtf8(s))
        throw RequestError("REQUEST__BAD_FIELD", what);
    return s;
}

std::string JsonFields::string(const Json::Value& parent, const char* key, std::size_t maxLength) {
    return stringValue(required(parent, key), key, maxLength);
}

std::string JsonFields::optionalString(const Json::Value& parent, const char* key, const std::string& fallback,
                                       std::size_t maxLength) {
    const Json::Value& v = member(parent, key);
    if (v.isNull())
        return fallback;
    return stringValue(v, key, maxLength);
}

std::string JsonFields::nonEmptyString(const Json::Value& parent, const char* key, std::size_t maxLength) {
    std::string s = string(parent, key, maxLength);
    if (s.empty())
        throw RequestError("REQUEST__BAD_FIELD", key);
    return s;
}

std::int64_t JsonFields::int64Value(const Json::Value& v, const char* what) {
    if (v.isInt64())
        return v.asInt64();
    // isDouble is also true for integers, so an unsigned value beyond int64 reaches this branch
    // and fails the 2^53 bound; 2.5 fails because trunc gives 2.
    if (v.isDouble()) {
        double d = v.asDouble();
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) <= kMaxExactReal)
            return static_cast<std::int64_t>(d);
    }
    // booleans, strings, unsigned values beyond int64 and fractions are refused
    throw RequestError("REQUEST__BAD_FIELD", what);
}

std::int64_t JsonFields::int64(const Json::Value& parent, const char* key) {
    return int64Value(required(parent, key), key);
}

std::int64_t JsonFields::optionalInt64(const Json::Value& parent, const char* key, std::int64_t fallback) {
    const Json::Value& v = member(parent, key);
    return v.isNull() ? fallback : int64Value(v, key);
}

int JsonFields::int32(const Json::Value& parent, const char* key) {
    std::int64_t v = int64(parent, key);
    // The check has to precede the cast: 2147483648 fits int64 but not a 32-bit int, so it is
    // refused.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw RequestError("REQUEST__BAD_FIELD", key);
    return static_cast<int>(v);
}

int JsonFields::optionalInt32(const Json::Value& parent, const char* key, int fallback) {
    const Json::Value& v = member(parent, key);
    // A present value takes the int32 path, so a bad one is refused and not replaced by the
    // fallback.
    return v.isNull() ? fallback : int32(parent, key);
}

std::int64_t JsonFields::hundredths(const Json::Value& parent, const char* key) {
    const Json::Value& v = required(parent, key);
    if (v.isInt64()) {
        std::int64_t i = v.asInt64();
        if (i < -kMaxAmount || i > kMaxAmount)
            throw RequestError("REQUEST__BAD_FIELD", key);
        return i;
    }
    if (v.isDouble()) {
        double d = v.asDouble();
        // The bound is checked before llround, whose result is unspecified for values that do not
        // fit. 249.99998 becomes 250, and halves go away from zero, so 2.5 becomes 3 and -2.5
        // becomes -3.
        if (std::isfinite(d) && std::fabs(d) <= kMaxExactReal)
            return std::llround(d);
    }
    throw RequestError("REQUEST__BAD_FIELD", key);
}

std::int64_t JsonFields::integralHundredths(const Json::Value& parent, const char* key) {
    // int64 refuses 249.99998, which hundredths would round to 250; the narrower amount bound
    // follows.
    std::int64_t v = int64(parent, key);
    if (v < -kMaxAmount || v > kMaxAmount)
        throw RequestError("REQUEST__BAD_FIELD", key);
    return v;
}

bool JsonFields::optionalBool(const Json::Value& parent, const char* key, bool fallback) {
    const Json::Value& v = member(parent, key);
    if (v.isNull())
        return fallback;
    if (!v.isBool())
        throw RequestError("REQUEST__BAD_FIELD", key);
    return v.asBool();
}

} // namespace lumora::server
