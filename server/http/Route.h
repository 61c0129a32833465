#pragma once

#include "server/http/HttpAnswer.h"
#include "server/http/HttpCall.h"

#include <functional>
#include <string>

namespace lumora::server {

// One endpoint of the router: the method it accepts, the function answering it, and
// whether only peers on this machine may call it.
struct Route {
    std::string method;
    std::function<HttpAnswer(const HttpCall&)> answer;
    bool loopbackOnly = false;
};

} // namespace lumora::server
