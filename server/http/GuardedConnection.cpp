#include "server/http/GuardedConnection.h"

#include <Poco/Exception.h>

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
                                     Poco::Net::HTTPRequestHandlerFactory::Ptr factory, ConnectionGuard& guard)
    : HTTPServerConnection(socket, params, factory), guard_(guard) {}

void GuardedConnection::run() {
    guard_.enter(socket(), peerHost(socket()));
    try {
        HTTPServerConnection::run();
    } catch (...) {
        guard_.leave();
        throw;
    }
    guard_.leave();
}

GuardedConnectionFactory::GuardedConnectionFactory(Poco::Net::HTTPServerParams::Ptr params,
                                                   Poco::Net::HTTPRequestHandlerFactory::Ptr factory,
                                                   ConnectionGuard& guard)
    : params_(std::move(params)), factory_(std::move(factory)), guard_(guard) {}

Poco::Net::TCPServerConnection* GuardedConnectionFactory::createConnection(const Poco::Net::StreamSocket& socket) {
    return new GuardedConnection(socket, params_, factory_, guard_);
}

bool PeerShareFilter::accept(const Poco::Net::StreamSocket& socket) { return guard_.admit(peerHost(socket)); }

} // namespace lumora::server
