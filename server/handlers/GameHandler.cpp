/*
 * Builds the envelope shared by game answers; ok is answer with the code fixed to "OK".
 */
#include "server/handlers/GameHandler.h"

namespace lumora::server {

Json::Value GameHandler::ok(Json::Value data) { return answer("OK", std::move(data)); }

Json::Value GameHandler::answer(const std::string& result, Json::Value data) {
    Json::Value out(Json::objectValue);
    out["result"] = result;
    out["data"] = std::move(data);
    return out;
}

} // namespace lumora::server
