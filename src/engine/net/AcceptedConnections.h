#pragma once

namespace engine {

// The connections a server in this process accepted. cpp-httplib's workers keep an idle
// kept-alive connection until its timeout even after the server stopped listening, and it has no
// hook to close them; shutting their sockets down ends that wait at once.
class AcceptedConnections {
  public:
    // Shuts down every connected socket of this process whose local port is `port`; the server's
    // workers then see the end of each and close it themselves.
    static void ShutDown(int port);
};

}  // namespace engine
