#pragma once

#include "server/ServerSettings.h"

#include <Poco/Util/ServerApplication.h>

#include <string>

namespace lumora::server {

// The lumora-server program: reads its options, opens the database, the catalogue, the
// content folder and the billing key, then serves every endpoint on one port until
// SIGTERM or SIGINT, when it stops accepting, lets running requests finish and closes the
// database. Created by main on the main thread; requests run on the HTTP server's pool.
class ServerApp final : public Poco::Util::ServerApplication {
public:
    ServerApp();

    const ServerSettings& settings() const { return settings_; }

protected:
    void defineOptions(Poco::Util::OptionSet& options) override;
    void handleOption(const std::string& name, const std::string& value) override;
    int main(const std::vector<std::string>& args) override;

private:
    void usage() const;
    int serve();

    ServerSettings settings_;
    bool help_ = false;
    std::string showPlayer_;
};

} // namespace lumora::server
