#pragma once

#include <json/value.h>

#include <optional>
#include <string>

namespace lumora::server {

// Parsing and writing of wire JSON. Parsing is strict (one value, nothing after it) and
// bounded in nesting depth, so no body can exhaust the stack. Any thread.
class JsonCodec {
public:
    static std::optional<Json::Value> parse(const std::string& text);
    // compact, UTF-8 as is
    static std::string write(const Json::Value& value);
};

} // namespace lumora::server
