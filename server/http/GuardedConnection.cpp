/*
 * Runs the request loop of a keep-alive connection on Poco's server session, with the guard's
 * registration around it. PeerShareFilter admits a socket, the factory wraps it, and run() enters
 * it in the guard. serve() then parses each request, passes it to a handler from the router and
 * carries the handler's keep-alive decision back to the session, while sendError() answers where
 * no handler did. The stop event arrives on another thread and meets the loop through stopped_ and
 * mutex_.
 */
#include "server/http/GuardedConnection.h"

#include "server/http/RequestRouter.h"

#include <Poco/Delegate.h>
#include <Poco/Exception.h>
#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPServerRequestImpl.h>
#include <Poco/Net/HTTPServerResponseImpl.h>
#include <Poco/Net/NetException.h>
#include <Poco/Timestamp.h>

#include <memory>

namespace lumora::server {

namespace {
std::string peerHost(const Poco::Net::StreamSocket& socket) {
    try {
        return socket.peerAddress().host().toString();
    } catch (const Poco::Exception&) {
        return "";
    }
}
} // namespace

GuardedConnection::GuardedConnection(const Poco::Net::StreamSocket& socket, Poco::Net::HTTPServerParams::Ptr params,
                                     RequestRouter& router, ConnectionGuard& guard)
    : TCPServerConnection(socket), params_(std::move(params)), router_(router), guard_(guard) {
    // The event now refers to this object, so the destructor has to take it out again, and the
    // router must outlive the connection.
    router_.stopEvent() += Poco::delegate(this, &GuardedConnection::onServerStopped);
}

GuardedConnection::~GuardedConnection() {
    try {
        router_.stopEvent() -= Poco::delegate(this, &GuardedConnection::onServerStopped);
    } catch (...) {
    }
}

// The guard's entry is made before the session reads anything, so the wait for the first request
// is timed too. It is removed on both ways out, since the pool thread goes on to serve other
// connections.
void GuardedConnection::run() {
    guard_.enter(socket(), peerHost(socket()));
    try {
        Poco::Net::HTTPServerSession session(socket(), params_);
        serve(session);
    } catch (...) {
        guard_.leave();
        throw;
    }
    guard_.leave();
}

void GuardedConnection::serve(Poco::Net::HTTPServerSession& session) {
    using Poco::Net::HTTPResponse;
    const std::string& software = params_->getSoftwareVersion();
    // The wait for the next request happens without mutex_, so an orderly stop can shut an idle
    // connection at once.
    while (!stopped_ && session.hasMoreRequests()) {
        try {
            Poco::FastMutex::ScopedLock lock(mutex_);
            // The stop may have come between the loop's test and the lock.
            if (stopped_)
                break;
            Poco::Net::HTTPServerResponseImpl response(session);
            // This constructor reads and parses the header, so a bad one throws past the inner try
            // to the outer catch blocks.
            Poco::Net::HTTPServerRequestImpl request(response, session, params_);
            response.setDate(Poco::Timestamp());
            response.setVersion(request.getVersion());
            response.setKeepAlive(params_->getKeepAlive() && request.getKeepAlive() && session.canKeepAlive());
            if (!software.empty())
                response.set("Server", software);
            try {
                std::unique_ptr<Poco::Net::HTTPRequestHandler> handler(router_.createRequestHandler(request));
                // A client that sent Expect: 100-continue may hold its body back until this goes
                // out, so it has to precede the handler, which reads the body.
                if (request.getExpectContinue() && response.getStatus() == HTTPResponse::HTTP_OK)
                    response.sendContinue();
                handler->handleRequest(request, response);
                // A handler that turned keep-alive off, as for a 413 or a body cut short, ends the
                // loop here: hasMoreRequests() is false after the first request on a session
                // without keep-alive.
                session.setKeepAlive(params_->getKeepAlive() && response.getKeepAlive() && session.canKeepAlive());
            } catch (const Poco::Exception&) {
                // Once a header has gone out, a second answer would land inside the first.
                if (!response.sent()) {
                    try {
                        sendError(session, HTTPResponse::HTTP_INTERNAL_SERVER_ERROR, "SERVER__ERROR");
                    } catch (...) {
                    }
                }
                throw;
            }
        } catch (const Poco::Net::NoMessageException&) {
            // The client closed without sending another request. This type derives from
            // MessageException, so it must be caught first or it would be answered with a 400.
            break;
        } catch (const Poco::Net::MessageException&) {
            // Needs no break: sendError() turns the session's keep-alive off, which ends the loop.
            sendError(session, HTTPResponse::HTTP_BAD_REQUEST, "REQUEST__BAD_HEADER");
        } catch (const Poco::SyntaxException&) {
            // a header value the request cannot be read by, such as a length that is not a
            // number; where the request ends is unknown, so the connection ends with it
            sendError(session, HTTPResponse::HTTP_BAD_REQUEST, "REQUEST__BAD_HEADER");
            break;
        } catch (const Poco::Exception&) {
            // The session keeps the socket error it met, which is preferred as the root cause.
            if (session.networkException())
                session.networkException()->rethrow();
            throw;
        }
    }
}

void GuardedConnection::sendError(Poco::Net::HTTPServerSession& session, Poco::Net::HTTPResponse::HTTPStatus status,
                                  const std::string& result) {
    // The result is put into the JSON unescaped, so it must be a plain code without quotes or
    // backslashes.
    const std::string body = R"({"result":")" + result + R"(","data":null})";
    Poco::Net::HTTPServerResponseImpl response(session);
    response.setVersion(Poco::Net::HTTPMessage::HTTP_1_1);
    response.setStatusAndReason(status);
    response.setKeepAlive(false);
    response.setContentType("application/json; charset=utf-8");
    response.setContentLength64(static_cast<Poco::Int64>(body.size()));
    // no request is attached to this answer; send() writes the body all the same
    response.send() << body << std::flush;
    session.setKeepAlive(false);
}

void GuardedConnection::onServerStopped(const bool& abortCurrent) {
    stopped_ = true;
    // An abort does not wait for mutex_, so it cuts off a request in progress.
    if (abortCurrent) {
        try {
            socket().shutdown();
        } catch (...) {
        }
        return;
    }
    // waits for the request in progress, so its answer leaves whole
    Poco::FastMutex::ScopedLock lock(mutex_);
    try {
        socket().shutdown();
    } catch (...) {
    }
}

GuardedConnectionFactory::GuardedConnectionFactory(Poco::Net::HTTPServerParams::Ptr params, RequestRouter& router,
                                                   ConnectionGuard& guard)
    : params_(std::move(params)), router_(router), guard_(guard) {}

// The server takes ownership of the returned pointer.
Poco::Net::TCPServerConnection* GuardedConnectionFactory::createConnection(const Poco::Net::StreamSocket& socket) {
    return new GuardedConnection(socket, params_, router_, guard_);
}

bool PeerShareFilter::accept(const Poco::Net::StreamSocket& socket) { return guard_.admit(peerHost(socket)); }

} // namespace lumora::server
