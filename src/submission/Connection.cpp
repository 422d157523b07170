#include "Connection.h"

#include "common/numbers/ProductVersion.h"

#include <mutex>

namespace submission {
namespace {

std::mutex g_mutex;
UploadServer g_server{numbers::kSubmissionHost, numbers::kSubmissionPort, numbers::kSubmissionUser,
                      numbers::kSubmissionPassword};
std::shared_ptr<FtpClient> g_slot;

}  // namespace

UploadServer SubmissionServer() {
    const std::lock_guard lock(g_mutex);
    return g_server;
}

void SetSubmissionServerForTests(const std::string& host, int port) {
    const std::lock_guard lock(g_mutex);
    g_server.host = host;
    g_server.port = port;
}

std::shared_ptr<FtpClient> StartNetwork() {
    // Sockets need no start-up here, and TcpConnection never raises SIGPIPE; ignoring that
    // signal for the whole process would pass on to every program Quellhort starts.
    const std::lock_guard lock(g_mutex);
    if (!g_slot) {
        g_slot = std::make_shared<FtpClient>();
    }
    return g_slot;
}

std::shared_ptr<FtpClient> ConnectionSlot() {
    const std::lock_guard lock(g_mutex);
    return g_slot;
}

}  // namespace submission
