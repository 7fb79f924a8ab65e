// WinSock as tests see it: failures of the start, of socket creation and of
// select on demand, the resolver's answer in place of the system's (so a
// test never resolves a name through the network), and the count of starts
// not yet cleaned up. Each object installs its seam for its lifetime and puts
// the default back when it ends; objects of one kind do not nest.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace winseam {

// The WinSock error each call fails with while installed; 0 lets it run.
struct SocketFailures {
    int startup = 0; // WSAStartup returns it
    int socket = 0;  // socket gives INVALID_SOCKET
    int select = 0;  // select gives SOCKET_ERROR
};
class SocketFaults {
public:
    explicit SocketFaults(const SocketFailures& failures);
    ~SocketFaults();
    SocketFaults(const SocketFaults&) = delete;
    SocketFaults& operator=(const SocketFaults&) = delete;
};

// Answers gethostbyname while installed: the answer gets the name and gives
// its IPv4 addresses in dotted form ("127.0.0.1"); none means the host is
// unknown (WSAHOST_NOT_FOUND), and a text that is no address is left out.
// The answer runs on the resolving thread and may block there, as a slow
// resolver does. The table form knows its names and no other.
class ResolverScript {
public:
    using Answer = std::function<std::vector<std::string>(const std::string& name)>;
    explicit ResolverScript(Answer answer);
    explicit ResolverScript(std::map<std::string, std::vector<std::string>> table);
    ~ResolverScript();
    ResolverScript(const ResolverScript&) = delete;
    ResolverScript& operator=(const ResolverScript&) = delete;
    // The names asked for, in order.
    std::vector<std::string> Names() const;

    struct State;

private:
    std::shared_ptr<State> m_state; // shared with a resolving thread that outlives the script
};

// WSAStartup calls of the process that no WSACleanup has ended yet.
int WinSockStarts();

} // namespace winseam
