#pragma once
// FtpClient: uploads one file at a time to an FTP server over a single control connection (one
// connection slot: a new open() drops the previous connection). Blocking calls, made from the
// thread that owns the client (the upload worker); the transfer itself runs on a thread of the
// client's own. status() and abort() may be called from any thread while the client lives.
//
// abort() and the destructor wait for the transfer thread without a time-out, also on the GUI
// thread ("Abbrechen"). So the transfer thread never calls the UI layer, whose calls wait for the
// GUI thread: it carries the layer's mark for such threads (common/ui/Threads.h).
//
// Every wait is bounded by the time-outs, so a silent server never holds a thread longer than
// one of them; replies are read within fixed limits of memory.

#include "FtpReply.h"
#include "common/net/TcpConnection.h"
#include "common/platform/WakeSignal.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>

namespace submission {

struct FtpTimeouts {
    int connectMs = 15000;   // each TCP connect
    int replyMs = 30000;     // each command with its reply, and the final reply
    int dataIdleMs = 30000;  // the data connection taking no bytes
};

class FtpClient {
public:
    // status() values besides a byte count.
    static constexpr long long kStarted = -1;
    static constexpr long long kFailed = -2;    // error, refusal or abort; also before any transfer
    static constexpr long long kFinished = -3;  // the server confirmed storing the file

    explicit FtpClient(FtpTimeouts timeouts = {});
    // Aborts a running transfer and waits for its thread.
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Drops an earlier connection and transfer, connects to host:port, reads the greeting (its
    // code is not checked) and logs in: USER must be answered 331 (a 230 fails too) and PASS
    // 230. False on any failure, the connection then closed. User and password holding CR or LF
    // fail without being sent.
    bool open(const std::string& host, int port, const std::string& user,
              const std::string& password);
    // Starts uploading the file at localPath as remoteName in binary passive mode and returns at
    // once; status() is kStarted from then on. Waits for an earlier transfer to end first.
    void sendFileAsync(const QString& localPath, const std::string& remoteName);
    // kStarted, then the bytes sent so far after each block, finally kFinished or kFailed.
    long long status() const { return m_status.load(); }
    // Asks the running transfer to stop, wakes any wait it is blocked in, and returns once it has
    // ended (kFailed, or whichever end it reached first). No effect while no transfer runs.
    void abort();

private:
    long long runTransfer(const QString& localPath, const std::string& remoteName);
    std::optional<FtpReply> readReply(int wakeFd);
    std::optional<FtpReply> command(const std::string& line, std::initializer_list<int> expected,
                                    int wakeFd);
    void finishTransfer(long long status);
    void stopTransfer();

    const FtpTimeouts m_timeouts;
    net::TcpConnection m_control;  // used by the transfer thread while it runs, else by the owner
    FtpReplyReader m_reader;
    std::thread m_transfer;
    std::atomic<long long> m_status{kFailed};
    std::atomic<bool> m_abortRequested{false};
    platform::WakeSignal m_abortWake;  // raised by abort(); every wait of the transfer polls it
    std::mutex m_endMutex;
    std::condition_variable m_ended;
};

}  // namespace submission
