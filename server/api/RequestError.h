#pragma once

#include <stdexcept>
#include <string>

namespace lumora::server {

// A request the server refuses: carries the "result" code of the answer (and, for field
// errors, the field). Thrown by the handlers and field readers, caught by GameApi and the
// other endpoints on the request thread, and turned into an answer; it never escapes a
// request.
class RequestError : public std::runtime_error {
public:
    explicit RequestError(std::string result, std::string field = {})
        : std::runtime_error(result), result_(std::move(result)), field_(std::move(field)) {}

    const std::string& result() const { return result_; }
    const std::string& field() const { return field_; }

private:
    std::string result_;
    std::string field_;
};

} // namespace lumora::server
