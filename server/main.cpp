#include "server/ServerApp.h"

#include <csignal>
#include <pthread.h>

int main(int argc, char** argv) {
    // The termination signals are taken by ServerApp's wait; blocked here, before any
    // thread exists, so no request thread can receive (and die of) them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGQUIT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    lumora::server::ServerApp app;
    return app.run(argc, argv);
}
