#pragma once

namespace drav {

// Closes every connection the program keeps open for later beside the shared one: the hospital's, the
// error reports' own connections and the shared data-source connection. The end of the run calls it before
// the application object ends: a connection left to the destruction of statics outlives Qt's registry of
// database connections, and its closing then brings the program down.
void closeKeptConnections();

// Closes the kept connections when it goes out of scope: made in main() after the application object, it
// ends them on every road out of the program, a return or an exception.
class KeptConnectionsCloser {
public:
    KeptConnectionsCloser() = default;
    ~KeptConnectionsCloser() { closeKeptConnections(); }
    KeptConnectionsCloser(const KeptConnectionsCloser &) = delete;
    KeptConnectionsCloser &operator=(const KeptConnectionsCloser &) = delete;
};

} // namespace drav
