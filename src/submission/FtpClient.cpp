#include "FtpClient.h"

#include "common/ui/Threads.h"

#include <QFile>

#include <chrono>

namespace submission {
namespace {

constexpr std::size_t kBlockBytes = 4096;
constexpr std::size_t kReceiveBytes = 4096;
constexpr int kNoWake = -1;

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
    // Without its wake-up an abort could not end the transfer's waits early.
    if (!m_abortWake.isValid() || holdsLineEnd(user) || holdsLineEnd(password)) {
        return false;
    }
    const bool loggedIn = port >= 1 && port <= 65535 &&
                          m_control.open(host, static_cast<std::uint16_t>(port),
                                         m_timeouts.connectMs) == net::NetResult::Done &&
                          readReply(kNoWake) && command("USER " + user, {331}, kNoWake) &&
                          command("PASS " + password, {230}, kNoWake);
    if (!loggedIn) {
        m_control.close();
    }
    return loggedIn;
}

void FtpClient::sendFileAsync(const QString& localPath, const std::string& remoteName) {
    if (m_transfer.joinable()) {
        m_transfer.join();
    }
    m_abortWake.clear();
    m_abortRequested = false;
    {
        // Under the lock, so that an abort() either sees no transfer or this one.
        const std::lock_guard lock(m_endMutex);
        m_status = kStarted;
    }
    m_transfer = std::thread([this, localPath, remoteName] {
        const ui::GuiWaitsForThisThread mark;
        finishTransfer(runTransfer(localPath, remoteName));
    });
}

void FtpClient::abort() {
    std::unique_lock lock(m_endMutex);
    if (!isRunning(m_status)) {
        return;
    }
    m_abortRequested = true;
    m_abortWake.raise();
    m_ended.wait(lock, [this] { return !isRunning(m_status); });
}

long long FtpClient::runTransfer(const QString& localPath, const std::string& remoteName) {
    const auto fail = [this] {
        m_control.close();
        return kFailed;
    };
    QFile file(localPath);
    if (!m_control.isOpen() || holdsLineEnd(remoteName) || !file.open(QIODevice::ReadOnly)) {
        return fail();
    }
    if (!command("TYPE I", {200}, m_abortWake.fd())) {
        return fail();
    }
    const std::optional<FtpReply> passive = command("PASV", {227}, m_abortWake.fd());
    const std::optional<std::uint16_t> port = passive ? ParsePassivePort(*passive) : std::nullopt;
    // Whatever host the reply names, the data goes to the server we are talking to.
    const std::optional<net::SocketAddress> peer = m_control.peerAddress();
    if (!port || !peer) {
        return fail();
    }
    net::TcpConnection data;
    if (data.connect(peer->withPort(*port), m_timeouts.connectMs, m_abortWake.fd()) !=
            net::NetResult::Done ||
        !command("STOR " + remoteName, {125, 150}, m_abortWake.fd())) {
        return fail();
    }
    char block[kBlockBytes];
    long long sent = 0;
    for (;;) {
        const qint64 count = file.read(block, sizeof block);
        if (count < 0) {
            return fail();
        }
        if (count == 0) {
            break;
        }
        const std::string_view bytes(block, static_cast<std::size_t>(count));
        if (data.sendAll(bytes, m_timeouts.dataIdleMs, m_abortWake.fd()) != net::NetResult::Done) {
            return fail();
        }
        sent += count;
        m_status = sent;
        if (m_abortRequested) {
            return fail();
        }
    }
    data.close();
    // Only the server's confirmation counts: a transfer it did not store is a failure.
    const std::optional<FtpReply> final = readReply(m_abortWake.fd());
    constexpr int kStored[] = {226, 250};
    if (!final || !IsExpectedReply(*final, kStored)) {
        return fail();
    }
    return kFinished;
}

std::optional<FtpReply> FtpClient::readReply(int wakeFd) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_timeouts.replyMs);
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
                              wakeFd) != net::NetResult::Done) {
            return std::nullopt;
        }
        m_reader.feed(std::string_view(buffer, received));
    }
}

std::optional<FtpReply> FtpClient::command(const std::string& line,
                                           std::initializer_list<int> expected, int wakeFd) {
    if (m_control.sendAll(line + "\r\n", m_timeouts.replyMs, wakeFd) != net::NetResult::Done) {
        return std::nullopt;
    }
    std::optional<FtpReply> reply = readReply(wakeFd);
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
    m_abortRequested = true;
    m_abortWake.raise();
    m_transfer.join();
}

}  // namespace submission
