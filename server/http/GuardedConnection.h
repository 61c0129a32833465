#pragma once

#include "server/http/ConnectionGuard.h"

#include <Poco/Mutex.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/HTTPServerParams.h>
#include <Poco/Net/HTTPServerSession.h>
#include <Poco/Net/TCPServer.h>
#include <Poco/Net/TCPServerConnection.h>
#include <Poco/Net/TCPServerConnectionFactory.h>

#include <atomic>
#include <string>

namespace lumora::server {

class RequestRouter;

// One keep-alive HTTP connection: reads each request, has the router's handler answer it,
// and goes on until the client, the guard or the server stops it. Registered with the
// ConnectionGuard while its thread serves it. A request whose header the HTTP library
// cannot read (a length that is not a number) gets a 400, not a silent close. When the
// server stops, the request in progress finishes before the socket is shut.
//
// Made by GuardedConnectionFactory on the server's dispatcher; runs on a pool thread.
class GuardedConnection final : public Poco::Net::TCPServerConnection {
public:
    GuardedConnection(const Poco::Net::StreamSocket& socket, Poco::Net::HTTPServerParams::Ptr params,
                      RequestRouter& router, ConnectionGuard& guard);
    ~GuardedConnection() override;
    void run() override;

private:
    void serve(Poco::Net::HTTPServerSession& session);
    void onServerStopped(const bool& abortCurrent);
    static void sendError(Poco::Net::HTTPServerSession& session, Poco::Net::HTTPResponse::HTTPStatus status,
                          const std::string& result);

    Poco::Net::HTTPServerParams::Ptr params_;
    RequestRouter& router_;
    ConnectionGuard& guard_;
    std::atomic<bool> stopped_{false};  // set by the stopping thread, read by the connection's
    Poco::FastMutex mutex_; // held while a request is served
};

// Makes the server's connections; one per server, used on the dispatcher's thread.
class GuardedConnectionFactory final : public Poco::Net::TCPServerConnectionFactory {
public:
    GuardedConnectionFactory(Poco::Net::HTTPServerParams::Ptr params, RequestRouter& router, ConnectionGuard& guard);
    Poco::Net::TCPServerConnection* createConnection(const Poco::Net::StreamSocket& socket) override;

private:
    Poco::Net::HTTPServerParams::Ptr params_;
    RequestRouter& router_;
    ConnectionGuard& guard_;
};

// Refuses, at accept, a connection of a peer that already holds its share.
class PeerShareFilter final : public Poco::Net::TCPServerConnectionFilter {
public:
    explicit PeerShareFilter(ConnectionGuard& guard) : guard_(guard) {}
    bool accept(const Poco::Net::StreamSocket& socket) override;

private:
    ConnectionGuard& guard_;
};

} // namespace lumora::server
