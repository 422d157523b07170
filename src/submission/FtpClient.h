#pragma once
// FtpClient: uploads one file at a time to an FTP server over a single control connection (one
// connection slot: a new open() drops the previous connection). Blocking calls, made from the
// thread that owns the client (the upload worker); the transfer itself runs on a thread of the
// client's own. status(), abort() and abortRequested() may be called from any thread while the
// client lives.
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

#include <QFile>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>

namespace submission {

struct FtpTimeouts {
    int connectMs = 15000;   // each TCP connect, the host's lookup included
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
    // Ends a running transfer, and the removal after it, and waits for its thread.
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Drops an earlier connection and transfer, connects to host:port, reads the greeting (its
    // code is not checked) and logs in: USER must be answered 331 (a 230 fails too) and PASS
    // 230. False on any failure, the connection then closed. False at once while an abort
    // request stands; abort() cuts the connect or the reply it waits for short. User and
    // password holding CR or LF fail without being sent.
    bool open(const std::string& host, int port, const std::string& user,
              const std::string& password);
    // Starts uploading the file at localPath as remoteName in binary passive mode and returns at
    // once; status() is kStarted from then on. Waits for an earlier transfer to end first. While
    // an abort request stands the transfer ends with kFailed before it sends anything.
    //
    // When the server may hold a part of the file afterwards (the transfer failed or was aborted
    // after a STOR that the server did not refuse), the transfer thread then sends ABOR and DELE
    // for remoteName, best effort and within the time-outs: after status() has told the end, so
    // that nobody waits for it, and cut short by the next open() and by the destructor.
    void sendFileAsync(const QString& localPath, const std::string& remoteName);
    // kStarted, then the bytes the server has taken so far, finally kFinished or kFailed.
    long long status() const { return m_status.load(); }
    // The user's request to stop: it stands until clearAbort(), so that open() and a transfer
    // still to come end at their next step; it wakes any wait of a running open() or transfer at
    // once, and returns once a running transfer has ended (kFailed, or whichever end it reached
    // first).
    void abort();
    bool abortRequested() const { return m_abortRequested.load(); }
    // Forgets an abort request, before the next upload. Not while open() runs.
    void clearAbort();

private:
    // How a transfer ended, and what the server may hold of the file.
    struct TransferEnd {
        long long status = kFailed;
        bool storSent = false;       // STOR went out
        bool storAccepted = false;   // and was answered 125 or 150
        bool storCompleted = false;  // and its last answer (refusal, or the final one) came in
    };

    TransferEnd runTransfer(const QString& localPath, const std::string& remoteName);
    // Sends the file's bytes until the server has taken them all; false when that failed.
    bool sendData(QFile& file, net::TcpConnection& data);
    // Sends ABOR, reads the answers due, and DELE when the server did not refuse the STOR.
    void removePartialFile(const std::string& remoteName, TransferEnd end);
    bool sendLine(const std::string& line, const platform::WakeSignal& wake);
    std::optional<FtpReply> readReply(const platform::WakeSignal& wake);
    std::optional<FtpReply> readReply(const platform::WakeSignal& wake, int timeoutMs);
    std::optional<FtpReply> command(const std::string& line, std::initializer_list<int> expected,
                                    const platform::WakeSignal& wake);
    void finishTransfer(long long status);
    void stopTransfer();

    const FtpTimeouts m_timeouts;
    net::TcpConnection m_control;  // used by the transfer thread while it runs, else by the owner
    FtpReplyReader m_reader;
    std::thread m_transfer;
    std::atomic<long long> m_status{kFailed};
    std::atomic<bool> m_abortRequested{false};
    // Raised by abort() and stopTransfer(); open() and the transfer wait on it.
    platform::WakeSignal m_abortWake;
    // Raised by stopTransfer() only; the removal after a transfer waits on it, since an abort
    // is what starts that removal.
    platform::WakeSignal m_stopWake;
    std::mutex m_endMutex;  // guards the abort request with the wake-up, and the end of a transfer
    std::condition_variable m_ended;
};

}  // namespace submission
