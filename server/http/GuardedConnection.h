#pragma once

#include "server/http/ConnectionGuard.h"

#include <Poco/Net/HTTPServerConnection.h>
#include <Poco/Net/TCPServerConnectionFactory.h>
#include <Poco/Net/TCPServer.h>

namespace lumora::server {

// One HTTP connection served under the ConnectionGuard: registered while its thread runs
// it, so the guard can see whether it is receiving or handling and shut it down.
class GuardedConnection final : public Poco::Net::HTTPServerConnection {
public:
    GuardedConnection(const Poco::Net::StreamSocket& socket, Poco::Net::HTTPServerParams::Ptr params,
                      Poco::Net::HTTPRequestHandlerFactory::Ptr factory, ConnectionGuard& guard);
    void run() override;

private:
    ConnectionGuard& guard_;
};

// Makes the server's connections; one per server, used on the dispatcher's threads.
class GuardedConnectionFactory final : public Poco::Net::TCPServerConnectionFactory {
public:
    GuardedConnectionFactory(Poco::Net::HTTPServerParams::Ptr params, Poco::Net::HTTPRequestHandlerFactory::Ptr factory,
                             ConnectionGuard& guard);
    Poco::Net::TCPServerConnection* createConnection(const Poco::Net::StreamSocket& socket) override;

private:
    Poco::Net::HTTPServerParams::Ptr params_;
    Poco::Net::HTTPRequestHandlerFactory::Ptr factory_;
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
