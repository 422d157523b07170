#pragma once
// Where submissions go: the submission server with the program's account, both fixed when the
// build is configured, and the one FTP connection slot of a program run. Any thread.

#include "FtpClient.h"

#include <memory>
#include <string>

namespace submission {

struct UploadServer {
    std::string host;
    int port = 0;
    std::string user;
    std::string password;
};

// The submission server with its port and account, as the build was configured; or, in a test,
// the host and port the test has set.
UploadServer SubmissionServer();
// Points the uploads of this process at another host and port, keeping the account. For tests,
// which reach a local server through it; nothing a user can set leads here.
void SetSubmissionServerForTests(const std::string& host, int port);

// The network start-up: the first call of a run makes the connection slot, every later call
// hands out the same one. Each submission opens it anew, which drops the previous connection.
// Shared, so that a running upload keeps its client alive whatever else ends.
std::shared_ptr<FtpClient> StartNetwork();
// The slot, or nullptr before the first submission.
std::shared_ptr<FtpClient> ConnectionSlot();

}  // namespace submission
