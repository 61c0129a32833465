#pragma once

#include "server/handlers/GameHandler.h"
#include "server/http/HttpAnswer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lumora::server {

class ServerContext;

// The game-server protocol: parses the envelope {"requestCode", "data"} posted to a
// game path, checks that the code belongs to that path and hands "data" to the handler
// of the code. Unknown codes, codes of the vocabulary this server does not serve, bodies
// that are not JSON and refused requests get an answer whose "result" is not "OK";
// unexpected failures answer "SERVER__ERROR" with status 500. Created once with the
// context; handle is called on request threads (and in-process by the benchmark).
class GameApi {
public:
    explicit GameApi(ServerContext& context);
    ~GameApi();

    HttpAnswer handle(const std::string& path, const std::string& body) const;

    // the paths whose requests are envelopes: "/user", "/profile", ..., "/purchase"
    std::vector<std::string> paths() const;

private:
    struct Code {
        std::string path;
        GameHandler* handler = nullptr; // null: part of the vocabulary, not served
    };

    std::vector<std::unique_ptr<GameHandler>> handlers_;
    std::map<std::string, Code> codes_;
};

} // namespace lumora::server
