/*
 * Answers the ad publisher's requests: sign-in, overlay lookup and pictures. auth checks a digest
 * built from the shared token, stores a new session under the hash of a random key and returns the
 * key itself; ad hashes the key it is given to find that session again, then serves the overlay
 * from the catalog. Both write an event for what they accepted. Refusals are reported as a
 * responseCode in the JSON body, mostly with HTTP status 200.
 */
#include "server/handlers/AdPublisherHandler.h"

#include "server/ServerContext.h"
#include "server/api/JsonCodec.h"
#include "server/api/JsonFields.h"
#include "server/api/RequestError.h"
#include "server/content/DataFolderImages.h"

#include <Poco/DigestEngine.h>
#include <Poco/MD5Engine.h>
#include <Poco/SHA2Engine.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace lumora::server {

using F = JsonFields;

namespace {

// The code is passed on twice, in the body for the client and as an argument of the answer itself.
HttpAnswer response(const std::string& code, Json::Value data = Json::Value(Json::nullValue), int status = 200) {
    Json::Value a(Json::objectValue);
    a["responseCode"] = code;
    a["data"] = std::move(data);
    return HttpAnswer::json(a, status, code);
}

std::string sha256(const std::string& text) {
    Poco::SHA2Engine sha(Poco::SHA2Engine::SHA_256);
    sha.update(text);
    return Poco::DigestEngine::digestToHex(sha.digest());
}

// Reads the envelope and checks its request code; throws RequestError.
Json::Value envelopeData(const HttpCall& call, const char* code) {
    auto body = JsonCodec::parse(call.body);
    if (!body || !body->isObject())
        throw RequestError("REQUEST__BAD_JSON");
    if (F::string(*body, "requestCode", 64) != code)
        throw RequestError("REQUEST__UNKNOWN_CODE");
    // Returned by value, because body ends with this call.
    return F::object(*body, "data");
}

// The overlay as the client needs it: picture addresses of the catalogue that start with
// "/" are this server's own and become absolute, so a client can fetch them as they are.
Json::Value withAbsolutePictures(const Json::Value& ad, const std::string& base) {
    // Works on a copy: the catalog's document is shared by all requests and must keep its relative
    // paths.
    Json::Value out = ad;
    Json::Value& elements = out["popupTemplateValue"];
    if (!elements.isArray())
        return out;
    for (Json::Value& element : elements) {
        // Elements and properties of another shape are passed over and stay in the result as they
        // are; indexing a value that is not an object by name would be an error in JsonCpp.
        Json::Value* properties = element.isObject() ? &element["property"] : nullptr;
        if (properties == nullptr || !properties->isArray())
            continue;
        for (Json::Value& property : *properties) {
            if (!property.isObject() || !property["value"].isString())
                continue;
            const std::string type = property["type"].isString() ? property["type"].asString() : "";
            const std::string value = property["value"].asString();
            // Only the three picture properties are touched. "/ads/images/a.png" gets the base in
            // front, while a value without a leading slash, such as a complete address, is left
            // alone.
            if ((type == "srcPortrait" || type == "srcSelected" || type == "srcLandscape") && !value.empty() &&
                value[0] == '/')
                property["value"] = base + value;
        }
    }
    return out;
}

// What a sign-in carried, for /admin: every field but the token digest.
std::string receivedSignIn(const Json::Value& data) {
    Json::Value kept = data;
    // The membership test keeps the marker from being added to data that had no such field.
    if (kept.isMember("secretToken"))
        kept["secretToken"] = "(checked)";
    return JsonCodec::write(kept);
}

} // namespace

// The catalog is loaded while the handler is constructed, so a malformed ad file makes
// construction throw. An empty dataFolder setting means no overlays.
AdPublisherHandler::AdPublisherHandler(ServerContext& context)
    : context_(context),
      catalog_(context.settings().dataFolder.empty() ? AdCatalog() : AdCatalog::loadFolder(context.settings().dataFolder)) {}

// The name is only a key into the pictures already in memory; no path is built from it.
HttpAnswer AdPublisherHandler::image(const std::string& name) const {
    auto it = catalog_.images().find(name);
    if (it == catalog_.images().end())
        return HttpAnswer::text(404, "no such picture\n");
    HttpAnswer answer = HttpAnswer::text(200, it->second, DataFolderImages::contentType(name));
    answer.note = "ad image";
    return answer;
}

HttpAnswer AdPublisherHandler::auth(const HttpCall& call) {
    try {
        Json::Value data = envelopeData(call, "DO_AUTH");
        std::string appId = F::nonEmptyString(data, "appId", 64);
        std::string digest = F::nonEmptyString(data, "secretToken", 64);
        std::string udid = F::nonEmptyString(data, "openUDID", 128);
        const std::string& token = context_.settings().adSecretToken;
        // Without a configured token the digest would depend on the openUDID alone, which the
        // caller supplies, so sign-in is refused altogether.
        if (token.empty())
            return response("AUTH__NOT_CONFIGURED");
        Poco::MD5Engine md5;
        // The order is token first, then openUDID. The result is 32 lowercase hex digits, so a
        // digest sent in capitals does not match.
        md5.update(token + udid);
        std::string expected = Poco::DigestEngine::digestToHex(md5.digest());
        // Sizes are compared first because CRYPTO_memcmp reads expected.size() bytes from both
        // buffers. It takes the same time wherever the first difference lies, unlike ==.
        if (digest.size() != expected.size() || CRYPTO_memcmp(digest.data(), expected.data(), expected.size()) != 0)
            return response("AUTH__INVALID_TOKEN");
        unsigned char bytes[16];
        // RAND_bytes reports success only with 1. The runtime_error is not taken by the catch
        // below and reaches the caller.
        if (RAND_bytes(bytes, sizeof bytes) != 1)
            throw std::runtime_error("no random bytes for a session key");
        std::string key = Poco::DigestEngine::digestToHex(Poco::DigestEngine::Digest(bytes, bytes + sizeof bytes));
        // Only the hash of the key goes into the session row; the key itself, 16 bytes as 32 hex
        // digits, appears just in the answer. ad must apply the same sha256 to find the row.
        AdSessionRow session{sha256(key), appId, udid, context_.clock().now()};
        EventRow event{0, "ad:auth", 0, appId, udid, receivedSignIn(data), session.created};
        // Stored before the key is returned, so a client gets no key if storing throws. Session
        // and event share one transaction and one time.
        context_.storage().transact([&](StorageTransaction& tx) {
            tx.addAdSession(session);
            tx.addEvent(event);
        });
        Json::Value d(Json::objectValue);
        d["sessionKey"] = key;
        return response("OK", d);
    } catch (const RequestError& e) {
        // Only a body that is not a JSON object gives status 400; other refusals keep 200 and are
        // told apart by their code.
        return response(e.result(), Json::Value(Json::nullValue), e.result() == "REQUEST__BAD_JSON" ? 400 : 200);
    }
}

HttpAnswer AdPublisherHandler::ad(const HttpCall& call) {
    try {
        std::string key = call.queryValue("sessionKey");
        Json::Value data = envelopeData(call, "GET_AD");
        std::string tag = F::nonEmptyString(data, "adTag", 128);
        std::optional<AdSessionRow> session;
        // An empty or overlong key skips the storage and ends as AUTH__INVALID_SESSION, the same
        // answer as for an unknown key.
        if (!key.empty() && key.size() <= 128)
            context_.storage().transact([&](StorageTransaction& tx) {
                session = tx.adSession(sha256(key));
                // The event is written before the catalog is asked, so requests for unknown tags
                // are recorded too.
                if (session)
                    tx.addEvent(EventRow{0, "ad:get", 0, session->appId, tag, session->openUdid,
                                         context_.clock().now()});
            });
        if (!session)
            return response("AUTH__INVALID_SESSION");
        const Json::Value& ad = catalog_.ad(tag);
        // A null document is the catalog's answer for an unknown tag.
        if (ad.isNull())
            return response("AD__NOT_FOUND");
        return response("OK", withAbsolutePictures(ad, context_.settings().publicUrl));
    } catch (const RequestError& e) {
        return response(e.result(), Json::Value(Json::nullValue), e.result() == "REQUEST__BAD_JSON" ? 400 : 200);
    }
}

} // namespace lumora::server
