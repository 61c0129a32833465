/*
 * Takes one request from socket to log line: the body is read into the HttpCall within size and
 * time bounds, the answer comes from the refusal, the fixed answer or the route, and it is sent
 * whole with its length. The outcome of readBody() steers the rest: a failed read ends early with
 * no answer, while an oversized body is answered and then drained. The order of reading, opening
 * the HandlingScope, sending, draining and logging matters, since the ConnectionGuard times the
 * connection as receiving until the scope opens.
 */
#include "server/http/ApiRequestHandler.h"

#include "server/http/ConnectionGuard.h"

#include <Poco/Exception.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>

#include <chrono>

namespace lumora::server {

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t microsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

// After a 413 the rest of the body is read and dropped, up to this much and this long:
// closing a socket with unread bytes resets the connection, and the reset can overtake
// the answer on its way to the client.
constexpr std::size_t kDrainBytes = 1024 * 1024;
constexpr auto kDrainTime = std::chrono::seconds(2);

// Runs while the connection is marked as handling, when the watchdog passes it over, so the loop
// needs bounds of its own. They are checked between reads: the total can pass kDrainBytes by less
// than one 8192-byte buffer.
void drain(std::istream& in) {
    const auto deadline = Clock::now() + kDrainTime;
    char buffer[8192];
    std::size_t total = 0;
    try {
        while (total < kDrainBytes && Clock::now() < deadline) {
            in.read(buffer, sizeof buffer);
            if (in.gcount() <= 0)
                break;
            total += static_cast<std::size_t>(in.gcount());
        }
    } catch (const Poco::Exception&) {
        // the client went away: nothing left to protect
    }
}

// The result code goes into the note as well as the JSON, so the log line shows it too.
HttpAnswer errorAnswer(int status, const std::string& result) {
    Json::Value a(Json::objectValue);
    a["result"] = result;
    a["data"] = Json::Value(Json::nullValue);
    return HttpAnswer::json(a, status, result);
}

} // namespace

ApiRequestHandler::ApiRequestHandler(Route route, HttpCall call, const RequestLimits& limits, RequestLog& log)
    : route_(std::move(route)), call_(std::move(call)), limits_(limits), log_(log) {}

ApiRequestHandler::ApiRequestHandler(HttpAnswer fixed, HttpCall call, const RequestLimits& limits, RequestLog& log)
    : fixed_(std::move(fixed)), hasFixed_(true), call_(std::move(call)), limits_(limits), log_(log) {}

ApiRequestHandler::BodyRead ApiRequestHandler::readBody(Poco::Net::HTTPServerRequest& request) {
    // A declared length over the limit is refused before any of the body is read; exactly
    // maxBodyBytes still passes.
    const auto declared = request.getContentLength64();
    if (declared != Poco::Net::HTTPMessage::UNKNOWN_CONTENT_LENGTH &&
        static_cast<std::uint64_t>(declared) > limits_.maxBodyBytes)
        return BodyRead::TooLarge;
    const bool chunked = request.getChunkedTransferEncoding();
    if (!chunked && declared == Poco::Net::HTTPMessage::UNKNOWN_CONTENT_LENGTH)
        return BodyRead::Complete; // no body
    const auto deadline = Clock::now() + std::chrono::seconds(limits_.deadlineSeconds);
    std::istream& in = request.stream();
    char buffer[8192];
    std::string& body = call_.body;
    // A chunked body gives no length up front, so one byte past the limit is asked for: with a
    // limit of 1048576, reaching 1048577 proves the body too large, while one of exactly 1048576
    // ends by itself and passes.
    const std::size_t want = chunked ? limits_.maxBodyBytes + 1 : static_cast<std::size_t>(declared);
    body.reserve(std::min<std::size_t>(want, limits_.maxBodyBytes));
    while (body.size() < want) {
        in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, want - body.size())));
        std::streamsize n = in.gcount();
        if (n <= 0)
            break;
        body.append(buffer, static_cast<std::size_t>(n));
        // A client sending a few bytes at a time would satisfy each per-read time-out, so the body
        // as a whole is held to one deadline.
        if (Clock::now() > deadline)
            return BodyRead::Failed;
    }
    if (body.size() > limits_.maxBodyBytes)
        return BodyRead::TooLarge;
    if (!chunked && body.size() != static_cast<std::size_t>(declared))
        return BodyRead::Failed; // the client went away mid-body
    return BodyRead::Complete;
}

void ApiRequestHandler::handleRequest(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) {
    const auto start = Clock::now();
    call_.contentType = request.getContentType();
    BodyRead read = BodyRead::Failed;
    try {
        read = readBody(request);
    } catch (const Poco::Exception& e) {
        // time-out or reset while reading: there is nobody to answer
        response.setKeepAlive(false);
        // Status 0 in the log stands for no answer sent; the byte count is what had arrived by
        // then.
        log_.request(call_.peer, call_.method, call_.path, 0, call_.body.size(), microsSince(start),
                     "body not received: " + e.displayText());
        return;
    }
    if (read == BodyRead::Failed) {
        response.setKeepAlive(false);
        log_.request(call_.peer, call_.method, call_.path, 0, call_.body.size(), microsSince(start),
                     "body not received");
        return;
    }

    // The body has arrived, so the watchdog stops counting time against the client until this
    // scope ends on return, after the drain and the log line.
    const HandlingScope handling;
    HttpAnswer answer;
    if (read == BodyRead::TooLarge) {
        answer = errorAnswer(413, "REQUEST__TOO_LARGE");
        response.setKeepAlive(false); // the rest of the body is not read
    } else if (hasFixed_) {
        // The body was read even for a fixed answer, because on a kept-alive connection unread
        // bytes would be taken for the next request.
        answer = fixed_;
    } else {
        try {
            answer = route_.answer(call_);
        } catch (const std::exception& e) {
            answer = errorAnswer(500, "SERVER__ERROR");
            // The exception text goes to the log only; the client sees just the code.
            answer.note = std::string("SERVER__ERROR ") + e.what();
        }
    }
    try {
        response.setStatusAndReason(static_cast<Poco::Net::HTTPResponse::HTTPStatus>(answer.status));
        response.setContentType(answer.contentType);
        response.setContentLength64(static_cast<Poco::Int64>(answer.body.size()));
        response.sendBuffer(answer.body.data(), answer.body.size());
    } catch (const Poco::Exception& e) {
        // A failed send is added to the note, so the request still reaches the log line below,
        // with the status that was meant.
        answer.note += " (answer not delivered: " + e.displayText() + ")";
    }
    if (read == BodyRead::TooLarge)
        drain(request.stream());
    log_.request(call_.peer, call_.method, call_.path, answer.status, call_.body.size(), microsSince(start),
                 answer.note);
}

} // namespace lumora::server
