#pragma once

// The VM of the social tests: the desktop jar, its picture server on a free loopback port
// that the game's picture address setting names too.
#include <Poco/Net/ServerSocket.h>

#include <string>

#include "engine/platform/ProductSettings.h"
#include "tests/java/support/JvmTestSupport.h"

namespace socialtest {

inline std::string& graphUrl() {
    static std::string url;
    return url;
}

inline jvmtest::VmSetup vmSetup() {
    Poco::Net::ServerSocket probe(Poco::Net::SocketAddress("127.0.0.1", 0));
    const int port = probe.address().port();
    probe.close();
    graphUrl() = "http://127.0.0.1:" + std::to_string(port) + "/";
    engine::ProductSettings::getInstance()->registerDefault("socialGraphUrl", engine::Value(graphUrl()));
    jvmtest::VmSetup setup;
    setup.jar = LUMORA_JAR_FILE;
    setup.properties = {{"social.graph.url", graphUrl()}, {"url.opener", "none"}};
    return setup;
}

}  // namespace socialtest
