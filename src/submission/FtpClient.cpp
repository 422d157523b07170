#include "FtpClient.h"

#include "common/ui/Threads.h"

#include <algorithm>
#include <chrono>

namespace submission {
namespace {

constexpr std::size_t kBlockBytes = 4096;
constexpr std::size_t kReceiveBytes = 4096;
// The answers the removal after a failed transfer reads at most: a STOR's preliminary and final
// answer, ABOR's, and one to spare for a server that answers ABOR twice.
constexpr int kMostRemovalAnswers = 4;
// How long the removal waits for an answer still due once a final one came: a server answers
// ABOR once where no data had flowed yet, and RFC 959 does not say which answers then come.
constexpr int kLateAnswerMs = 2000;

bool isRunning(long long status) {
    return status == FtpClient::kStarted || status >= 0;
}

// A CR or LF inside an argument would let it smuggle in a command of its own.
bool holdsLineEnd(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

FtpClient::FtpClient(FtpTimeouts timeouts) : m_timeouts(timeouts) {}

FtpClient::~FtpClient() {
    stopTransfer();
}

bool FtpClient::open(const std::string& host, int port, const std::string& user,
                     const std::string& password) {
    stopTransfer();
    m_control.close();
    m_reader = FtpReplyReader();
    // Without its wake-ups an abort could not end the waits early.
    if (!m_abortWake.isValid() || !m_stopWake.isValid() || holdsLineEnd(user) ||
        holdsLineEnd(password) || m_abortRequested) {
        return false;
    }
    const bool loggedIn =
        port >= 1 && port <= 65535 &&
        m_control.open(host, static_cast<std::uint16_t>(port), m_timeouts.connectMs,
                       m_abortWake.fd()) == net::NetResult::Done &&
        readReply(m_abortWake) && command("USER " + user, {331}, m_abortWake) &&
        command("PASS " + password, {230}, m_abortWake);
    if (!loggedIn) {
        m_control.close();
    }
    return loggedIn;
}

void FtpClient::sendFileAsync(const QString& localPath, const std::string& remoteName) {
    {
        std::unique_lock lock(m_endMutex);
        m_ended.wait(lock, [this] { return !isRunning(m_status); });
    }
    // What may still run is the removal after a failed transfer, which closes the connection
    // anyway.
    stopTransfer();
    {
        // Under the lock, so that an abort() either sees no transfer or this one.
        const std::lock_guard lock(m_endMutex);
        m_status = kStarted;
    }
    m_transfer = std::thread([this, localPath, remoteName] {
        const ui::GuiWaitsForThisThread mark;
        const TransferEnd end = runTransfer(localPath, remoteName);
        finishTransfer(end.status);
        if (end.status == kFinished) {
            return;
        }
        if (end.storSent && (end.storAccepted || !end.storCompleted)) {
            removePartialFile(remoteName, end);
        }
        m_control.close();
    });
}

void FtpClient::abort() {
    std::unique_lock lock(m_endMutex);
    m_abortRequested = true;
    m_abortWake.raise();
    m_ended.wait(lock, [this] { return !isRunning(m_status); });
}

void FtpClient::clearAbort() {
    const std::lock_guard lock(m_endMutex);
    m_abortRequested = false;
    m_abortWake.clear();
}

FtpClient::TransferEnd FtpClient::runTransfer(const QString& localPath,
                                              const std::string& remoteName) {
    TransferEnd end;
    QFile file(localPath);
    if (m_abortWake.isRaised() || !m_control.isOpen() || holdsLineEnd(remoteName) ||
        !file.open(QIODevice::ReadOnly)) {
        return end;
    }
    if (!command("TYPE I", {200}, m_abortWake)) {
        return end;
    }
    const std::optional<FtpReply> passive = command("PASV", {227}, m_abortWake);
    const std::optional<std::uint16_t> port = passive ? ParsePassivePort(*passive) : std::nullopt;
    // Whatever host the reply names, the data goes to the server we are talking to.
    const std::optional<net::SocketAddress> peer = m_control.peerAddress();
    if (!port || !peer) {
        return end;
    }
    net::TcpConnection data;
    if (data.connect(peer->withPort(*port), m_timeouts.connectMs, m_abortWake.fd()) !=
            net::NetResult::Done ||
        !sendLine("STOR " + remoteName, m_abortWake)) {
        return end;
    }
    end.storSent = true;
    const std::optional<FtpReply> storReply = readReply(m_abortWake);
    if (!storReply) {
        // A server that sees the data end in order would take the empty file as complete.
        data.closeAbruptly();
        return end;
    }
    constexpr int kGoAhead[] = {125, 150};
    if (!IsExpectedReply(*storReply, kGoAhead)) {
        end.storCompleted = true;
        return end;
    }
    end.storAccepted = true;
    if (!sendData(file, data)) {
        // What the sockets still hold must not reach the server after all.
        data.closeAbruptly();
        return end;
    }
    data.close();
    // Only the server's confirmation counts: a transfer it did not store is a failure.
    const std::optional<FtpReply> final = readReply(m_abortWake);
    if (!final) {
        return end;
    }
    end.storCompleted = true;
    constexpr int kStored[] = {226, 250};
    if (IsExpectedReply(*final, kStored)) {
        end.status = kFinished;
    }
    return end;
}

bool FtpClient::sendData(QFile& file, net::TcpConnection& data) {
    // The status counts what the server has taken: the whole file fits into the sockets'
    // buffers, so what was handed to them tells nothing of a slow server.
    long long handed = 0;
    const auto showTaken = [&](std::size_t waiting) {
        m_status = handed - static_cast<long long>(waiting);
    };
    char block[kBlockBytes];
    for (;;) {
        const qint64 count = file.read(block, sizeof block);
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            break;
        }
        const std::string_view bytes(block, static_cast<std::size_t>(count));
        if (data.sendAll(bytes, m_timeouts.dataIdleMs, m_abortWake.fd()) != net::NetResult::Done) {
            return false;
        }
        handed += count;
        showTaken(data.unacknowledgedBytes());
        if (m_abortWake.isRaised()) {
            return false;
        }
    }
    return data.awaitAcknowledged(m_timeouts.dataIdleMs, m_abortWake.fd(), showTaken) ==
           net::NetResult::Done;
}

void FtpClient::removePartialFile(const std::string& remoteName, TransferEnd end) {
    if (!sendLine("ABOR", m_stopWake)) {
        return;
    }
    // The STOR's last answer, where it is still due, comes before ABOR's.
    int answersDue = end.storCompleted ? 1 : 2;
    bool finalAnswerCame = false;
    for (int read = 0; answersDue > 0 && read < kMostRemovalAnswers; ++read) {
        const int timeoutMs =
            finalAnswerCame ? std::min(kLateAnswerMs, m_timeouts.replyMs) : m_timeouts.replyMs;
        const std::optional<FtpReply> reply = readReply(m_stopWake, timeoutMs);
        const std::optional<int> code = reply ? ReplyCode(*reply) : std::nullopt;
        if (!code && finalAnswerCame && !m_stopWake.isRaised() && m_control.isOpen()) {
            // The server has answered ABOR; it reads DELE after whatever it still sends.
            break;
        }
        if (!code) {
            return;
        }
        if (*code < 200) {
            end.storAccepted = true;
            continue;
        }
        if (answersDue == 2) {
            end.storAccepted = end.storAccepted || *code < 400;
        }
        --answersDue;
        finalAnswerCame = true;
    }
    // A STOR the server refused stored nothing, and the name may be another submission's.
    if (finalAnswerCame && end.storAccepted && sendLine("DELE " + remoteName, m_stopWake)) {
        readReply(m_stopWake);
    }
}

bool FtpClient::sendLine(const std::string& line, const platform::WakeSignal& wake) {
    return !wake.isRaised() &&
           m_control.sendAll(line + "\r\n", m_timeouts.replyMs, wake.fd()) == net::NetResult::Done;
}

std::optional<FtpReply> FtpClient::readReply(const platform::WakeSignal& wake) {
    return readReply(wake, m_timeouts.replyMs);
}

std::optional<FtpReply> FtpClient::readReply(const platform::WakeSignal& wake, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    char buffer[kReceiveBytes];
    for (;;) {
        if (std::optional<FtpReply> reply = m_reader.takeReply()) {
            return reply;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (m_reader.failed() || left.count() <= 0) {
            return std::nullopt;
        }
        std::size_t received = 0;
        if (m_control.receive(buffer, sizeof buffer, received, static_cast<int>(left.count()),
                              wake.fd()) != net::NetResult::Done) {
            return std::nullopt;
        }
        m_reader.feed(std::string_view(buffer, received));
    }
}

std::optional<FtpReply> FtpClient::command(const std::string& line,
                                           std::initializer_list<int> expected,
                                           const platform::WakeSignal& wake) {
    if (!sendLine(line, wake)) {
        return std::nullopt;
    }
    std::optional<FtpReply> reply = readReply(wake);
    if (!reply || !IsExpectedReply(*reply, {expected.begin(), expected.size()})) {
        return std::nullopt;
    }
    return reply;
}

void FtpClient::finishTransfer(long long status) {
    {
        const std::lock_guard lock(m_endMutex);
        m_status = status;
    }
    m_ended.notify_all();
}

void FtpClient::stopTransfer() {
    if (!m_transfer.joinable()) {
        return;
    }
    m_abortWake.raise();
    m_stopWake.raise();
    m_transfer.join();
    m_stopWake.clear();
    // The user's own request stays raised for the steps still to come.
    const std::lock_guard lock(m_endMutex);
    if (!m_abortRequested) {
        m_abortWake.clear();
    }
}

}  // namespace submission
