/*
 * Integration tests for FtpClient, run against a local FTP server process: a real one, or a
 * scripted one whose behaviour argument makes it misbehave at one step. Each test starts a server
 * in the fixture's server directory, opens a client with short or long time-outs, starts an upload
 * with sendFileAsync and polls status() until it leaves the running states. The scripted server
 * logs every control byte it receives to commands.log and writes the uploaded bytes to
 * received.bin, so a test can check exactly what the client sent. Tests that start several servers
 * delete the log between runs, so each comparison sees only one run.
 */
#include "FtpClient.h"

#include "support/PeakMemory.h"
#include "support/ProgramDirFixture.h"
#include "support/ServerProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace submission {
namespace {

using Clock = std::chrono::steady_clock;
using testsupport::ReadBytes;

constexpr const char* kUser = "lum72d8";
constexpr const char* kPassword = "Tb4nYe2v";
const QByteArray kLogin = "USER lum72d8\r\nPASS Tb4nYe2v\r\n";
const QByteArray kUpload = kLogin + "TYPE I\r\nPASV\r\nSTOR Beispiel.pb\r\n";
// What follows an upload that left a part of the file on the server.
const QByteArray kRemoval = "ABOR\r\nDELE Beispiel.pb\r\n";

// Short enough for a fast run, long enough for a loaded machine.
constexpr FtpTimeouts kShort{300, 300, 300};
// So long that a step ending quickly proves it did not wait for one of them.
constexpr FtpTimeouts kLong{10000, 10000, 10000};
// Upper bound for any step that must not wait for a time-out; it is well under kLong, so finishing
// within it shows no long wait was used.
constexpr long long kQuickMs = 1500;

long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Polls the condition every 2 ms. The condition is evaluated at least once, even with a timeout of
// 0. Returns false only once a check fails after the deadline has passed.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A transfer counts as running while it is in the started state or reports a non-negative byte
// count; any other status, such as kFinished or kFailed, ends the watch.
bool IsRunning(long long status) {
    return status == FtpClient::kStarted || status >= 0;
}

// Every byte value, CR LF pairs among them, so that a transfer in text mode would show.
QByteArray Pattern(int size, int seed) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) {
        // The i / 256 term shifts each 256-byte block, so the block contents differ. With seed 1,
        // byte 0 is 1, byte 1 is 8, and byte 256 is (1792 + 1 + 1) & 0xff = 2.
        bytes[i] = static_cast<char>((i * 7 + i / 256 + seed) & 0xff);
    }
    return bytes;
}

// The status values seen until the transfer ends (or the deadline passes), without repeats.
std::vector<long long> WatchTransfer(const FtpClient& client, int timeoutMs) {
    std::vector<long long> seen;
    // The WaitUntil result is ignored. If the deadline passes, the last value recorded is a
    // running status, and the caller's check on seen.back() then fails.
    WaitUntil(
        [&] {
            const long long status = client.status();
            if (seen.empty() || seen.back() != status) {
                seen.push_back(status);
            }
            return !IsRunning(status);
        },
        timeoutMs);
    return seen;
}

// -1 (if seen at all), then rising byte counts up to the size, then -3.
void ExpectSaneProgress(const std::vector<long long>& seen, long long size) {
    ASSERT_FALSE(seen.empty());
    // The final status is checked separately, so the loop skips the last element.
    EXPECT_EQ(seen.back(), FtpClient::kFinished);
    // Starting at -1 lets a first report of 0 bytes pass the strictly rising check. For example,
    // {kStarted, 4096, 53371, kFinished} passes with size 53371.
    long long previous = -1;
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
        if (seen[i] == FtpClient::kStarted) {
            // The started state may appear only as the first value; it may never follow a byte
            // count.
            EXPECT_EQ(i, 0u);
            continue;
        }
        EXPECT_GT(seen[i], previous);
        EXPECT_LE(seen[i], size);
        previous = seen[i];
    }
}

class FtpClientTest : public testsupport::ProgramDirFixture {
protected:
    // Each test gets a fresh server directory under the fixture root. The server processes write
    // there, and the helpers below read from there.
    void SetUp() override {
        ProgramDirFixture::SetUp();
        m_serverDir = m_root + "/server";
        QDir().mkpath(m_serverDir);
    }

    // The scripted server takes the behaviour name first, then the directory it writes its logs
    // and received bytes to.
    bool startScripted(const char* behaviour) {
        return m_server.start("submission/scripted_ftp_server.py",
                              {QString::fromLatin1(behaviour), m_serverDir});
    }
    bool startRealServer() {
        // The real server gets the same credentials that openClient logs in with.
        return m_server.start("submission/ftp_server.py", {m_serverDir, kUser, kPassword});
    }
    bool openClient(FtpClient& client, const std::string& host = "127.0.0.1") {
        return client.open(host, m_server.port(), kUser, kPassword);
    }
    QString writeUpload(const QString& name, const QByteArray& bytes) {
        writeFile(name, bytes);
        return path(name);
    }
    // A missing file reads as empty bytes, so an expected empty command log also matches a server
    // that never received a byte.
    QByteArray serverFile(const QString& name) const { return ReadBytes(m_serverDir + "/" + name); }
    bool serverHas(const QString& name) const {
        return QFileInfo::exists(m_serverDir + "/" + name);
    }
    // The control bytes the scripted server received, in order.
    QByteArray commands() const { return serverFile("commands.log"); }

    testsupport::ServerProcess m_server;
    QString m_serverDir;
};

TEST_F(FtpClientTest, RealServerStoresEveryByteUnderTheRemoteName) {
    ASSERT_TRUE(startRealServer()) << m_server.output().toStdString();
    FtpClient client(kLong);
    // A client that has not transferred anything reports kFailed, not a running state.
    EXPECT_EQ(client.status(), FtpClient::kFailed);

    // 52 * 1024 + 123 = 53371 bytes: several data chunks plus an odd remainder.
    const QByteArray first = Pattern(52 * 1024 + 123, 1);
    ASSERT_TRUE(openClient(client));
    // The remote name contains a space and differs from the local name; the server must store the
    // file under the remote name.
    client.sendFileAsync(writeUpload("Erster.pb", first), "Erster Code.pb");
    ExpectSaneProgress(WatchTransfer(client, 10000), first.size());
    EXPECT_EQ(serverFile("Erster Code.pb"), first);
    // An abort with no transfer running leaves a finished status unchanged. The request still
    // stands, though, and would make the next open fail.
    client.abort();  // nothing runs: the end stays as it was
    EXPECT_EQ(client.status(), FtpClient::kFinished);
    // Without this, the open below would fail because of the standing abort request.
    client.clearAbort();

    // A second upload through a new login, by host name this time.
    const QByteArray second = Pattern(5000, 2);
    // Logging in again on the same client, this time to "localhost", must resolve the name and
    // replace the previous session.
    ASSERT_TRUE(openClient(client, "localhost"));
    client.sendFileAsync(writeUpload("Zweiter.pb", second), "Zweiter.pb");
    ExpectSaneProgress(WatchTransfer(client, 10000), second.size());
    EXPECT_EQ(serverFile("Zweiter.pb"), second);

    // The connection stays usable after a confirmed upload.
    client.sendFileAsync(writeUpload("Leer.pb", {}), "Leer.pb");
    // An empty file produces no byte counts, so only the final status is checked, not the progress
    // sequence.
    EXPECT_EQ(WatchTransfer(client, 10000).back(), FtpClient::kFinished);
    EXPECT_TRUE(serverHas("Leer.pb"));
    // Exactly these three files exist, which shows that no local names or partial files were left
    // on the server.
    EXPECT_EQ(QDir(m_serverDir).entryList(QDir::Files),
              (QStringList{"Erster Code.pb", "Leer.pb", "Zweiter.pb"}));
}

TEST_F(FtpClientTest, RealServerRefusesAWrongPassword) {
    ASSERT_TRUE(startRealServer()) << m_server.output().toStdString();
    FtpClient client(kLong);
    EXPECT_FALSE(client.open("127.0.0.1", m_server.port(), kUser, "falsch"));
    EXPECT_FALSE(client.open("127.0.0.1", m_server.port(), "niemand", kPassword));
    EXPECT_TRUE(openClient(client));
}

TEST_F(FtpClientTest, UploadsThroughServersThatAnswerDifferently) {
    // pasv-elsewhere names 10.255.255.1 for the data; the data must reach the server anyway.
    for (const char* behaviour :
         {"normal", "multiline", "alternate-codes", "split-pasv", "pasv-elsewhere"}) {
        SCOPED_TRACE(behaviour);
        // Each behaviour varies the shape of the replies: multi-line replies, other success codes,
        // a PASV reply split across lines, or a PASV address other than the server's. The command
        // sequence must still be identical.
        ASSERT_TRUE(startScripted(behaviour));
        QFile::remove(m_serverDir + "/commands.log");
        const QByteArray bytes = Pattern(20000, 3);
        FtpClient client(kLong);
        ASSERT_TRUE(openClient(client));
        client.sendFileAsync(writeUpload("Beispiel.pb", bytes), "Beispiel.pb");
        EXPECT_EQ(WatchTransfer(client, 5000).back(), FtpClient::kFinished);
        EXPECT_EQ(commands(), kUpload);
        EXPECT_EQ(serverFile("received.bin"), bytes);
        // The server records the address the data connection came from. It must be the control
        // connection's host even when PASV names another address.
        EXPECT_EQ(serverFile("data_peer.txt"), "127.0.0.1");
    }
}

TEST_F(FtpClientTest, OpenFailsCleanlyAndInTime) {
    struct Case {
        const char* behaviour;
        std::string user;
        FtpTimeouts timeouts;
        // commands is left unchecked for "garbage", whose noise may end the login at different
        // points.
        std::optional<QByteArray> commands;  // nullopt: not checked
        long long minMs;
        long long maxMs;
    };
    // The user name containing CR LF must be refused before anything is sent, so no injected DELE
    // can reach the server. "user230" logs in after USER alone, and open must still report
    // failure. "silent" and "full-backlog" must wait at least the reply or connect time-out, but
    // not much longer.
    const std::vector<Case> cases = {
        {"user230", kUser, kLong, "USER lum72d8\r\n", 0, kQuickMs},
        {"normal", "lum72d8\r\nDELE x", kLong, "", 0, kQuickMs},
        {"silent", kUser, kShort, "", kShort.replyMs, kShort.replyMs + kQuickMs},
        {"full-backlog", kUser, kShort, "", kShort.connectMs, kShort.connectMs + kQuickMs},
        // A 10 MB line, an endless reply and noise end at the reader's limits, not by time-out.
        {"long-line", kUser, kLong, "", 0, kQuickMs},
        {"endless", kUser, kLong, "", 0, kQuickMs},
        {"garbage", kUser, kLong, std::nullopt, 0, kQuickMs},
    };
    // Peak memory is sampled before the cases, so the final check measures only what the reader
    // kept across all the cases.
    const long peakBefore = testsupport::PeakMemoryBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        ASSERT_TRUE(startScripted(c.behaviour));
        QFile::remove(m_serverDir + "/commands.log");
        FtpClient client(c.timeouts);
        const Clock::time_point start = Clock::now();
        // The user name comes from the case, so the injection case can pass its CR LF, while the
        // password is always correct.
        EXPECT_FALSE(client.open("127.0.0.1", m_server.port(), c.user, kPassword));
        const long long elapsed = MillisecondsSince(start);
        EXPECT_GE(elapsed, c.minMs);
        EXPECT_LT(elapsed, c.maxMs);
        if (c.commands) {
            EXPECT_EQ(commands(), *c.commands);
        }
    }
    // Far below the 10 MB line: the reader's limits, not the server, bound what is kept.
    EXPECT_LT(testsupport::PeakMemoryBytes() - peakBefore, 4L * 1024 * 1024);
}

TEST_F(FtpClientTest, TransferEndsFailedUnlessTheServerConfirmsTheFile) {
    const QByteArray afterLogin = kLogin + "TYPE I\r\n";
    struct Case {
        const char* name;
        const char* behaviour;
        int fileSize;  // -1: no local file
        std::string remoteName;
        QByteArray commands;
    };
    // After a STOR the server did not refuse, ABOR and DELE follow; the servers that sleep or
    // hang up never read them.
    const std::vector<Case> cases = {
        {"refused TYPE", "refuse-type", 1000, "Beispiel.pb", afterLogin},
        {"refused PASV", "refuse-pasv", 1000, "Beispiel.pb", afterLogin + "PASV\r\n"},
        {"garbled PASV", "garbled-pasv", 1000, "Beispiel.pb", afterLogin + "PASV\r\n"},
        {"refused STOR", "refuse-stor", 1000, "Beispiel.pb", kUpload},
        {"no reply to STOR", "silent-stor", 1000, "Beispiel.pb", kUpload},
        {"data dropped half-way", "drop-data", 1 << 20, "Beispiel.pb", kUpload + kRemoval},
        {"data not taken", "stall-data", 16 << 20, "Beispiel.pb", kUpload},
        {"451 after the data", "final-451", 20000, "Beispiel.pb", kUpload + kRemoval},
        {"552 after the data", "final-552", 20000, "Beispiel.pb", kUpload + kRemoval},
        {"closed after the data", "final-closed", 20000, "Beispiel.pb", kUpload},
        {"no reply after the data", "final-silent", 20000, "Beispiel.pb", kUpload},
        {"missing local file", "normal", -1, "Beispiel.pb", kLogin},
        {"line end in the remote name", "normal", 1000, "a.pb\r\nDELE b.pb", kLogin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startScripted(c.behaviour));
        QFile::remove(m_serverDir + "/commands.log");
        const QString local =
            c.fileSize < 0 ? path("Fehlt.pb") : writeUpload("Beispiel.pb", Pattern(c.fileSize, 4));
        FtpClient client(kShort);
        ASSERT_TRUE(openClient(client));
        const Clock::time_point start = Clock::now();
        client.sendFileAsync(local, c.remoteName);
        EXPECT_EQ(WatchTransfer(client, 5000).back(), FtpClient::kFailed);
        // Each failure must arrive within the short time-outs: at most two reply waits, such as
        // STOR and then ABOR, plus the margin.
        EXPECT_LT(MillisecondsSince(start), 2 * kShort.replyMs + kQuickMs);
        // ABOR and DELE may reach the log after the status has turned to kFailed, so the log is
        // polled instead of read once.
        EXPECT_TRUE(WaitUntil([&] { return commands() == c.commands; }, 5000))
            << commands().toStdString();
    }
}

TEST_F(FtpClientTest, AbortWakesTheTransferWhereverItWaits) {
    enum class Moment { Sending, AwaitingStorReply, AwaitingFinalReply };
    struct Case {
        const char* behaviour;
        int fileSize;
        Moment moment;
        QByteArray commands;  // in the end: a server that reads on is asked to delete the file
    };
    // Only servers that still read the connection receive ABOR and DELE. "stall-data",
    // "silent-stor" and "final-silent" never show them in the log.
    const std::vector<Case> cases = {
        {"throttle-data", 1 << 20, Moment::Sending, kUpload + kRemoval},
        // ABOR answered once, the transfer not at all: DELE follows all the same.
        {"abor-alone", 1 << 20, Moment::Sending, kUpload + kRemoval},
        {"stall-data", 16 << 20, Moment::Sending, kUpload},
        {"silent-stor", 1000, Moment::AwaitingStorReply, kUpload},
        // Its go-ahead comes after the abort: the STOR it answers may still have stored a file.
        {"slow-stor", 1000, Moment::AwaitingStorReply, kUpload + kRemoval},
        {"final-silent", 20000, Moment::AwaitingFinalReply, kUpload},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        ASSERT_TRUE(startScripted(c.behaviour));
        QFile::remove(m_serverDir + "/commands.log");
        QFile::remove(m_serverDir + "/received.bin");
        FtpClient client(kLong);
        ASSERT_TRUE(openClient(client));
        client.sendFileAsync(writeUpload("Beispiel.pb", Pattern(c.fileSize, 5)), "Beispiel.pb");
        switch (c.moment) {
            case Moment::Sending:
                // A byte count above 0 means the data connection is open and bytes are flowing.
                ASSERT_TRUE(WaitUntil([&] { return client.status() > 0; }, 5000));
                break;
            case Moment::AwaitingStorReply:
                ASSERT_TRUE(WaitUntil([&] { return commands() == kUpload; }, 5000));
                // The server has logged STOR but has not answered it, so no data has moved yet.
                EXPECT_EQ(client.status(), FtpClient::kStarted);
                break;
            case Moment::AwaitingFinalReply:
                ASSERT_TRUE(WaitUntil([&] { return serverHas("received.bin"); }, 5000));
                // Once the server has received.bin, the status holds the full byte count while the
                // client waits for the final reply.
                EXPECT_EQ(client.status(), c.fileSize);
                break;
        }
        const Clock::time_point start = Clock::now();
        client.abort();
        // abort() itself must return at once; the cleanup commands follow in the background.
        EXPECT_LT(MillisecondsSince(start), kQuickMs);
        // The status turns to kFailed as soon as abort() returns, not only when the background
        // cleanup ends.
        EXPECT_EQ(client.status(), FtpClient::kFailed);
        EXPECT_TRUE(client.abortRequested());
        // The wait is longer here because cleanup against a slow server can take time after
        // abort() has returned.
        EXPECT_TRUE(WaitUntil([&] { return commands() == c.commands; }, 10000))
            << commands().toStdString();
    }
}

TEST_F(FtpClientTest, AnAbortRequestCutsOpenShortAndStandsUntilCleared) {
    ASSERT_TRUE(startScripted("normal"));
    const QString local = writeUpload("Beispiel.pb", Pattern(1000, 7));
    FtpClient client(kLong);
    // The request stands: open fails and sendFileAsync fails without contacting the server, until
    // clearAbort is called.
    client.abort();  // nothing runs: returns at once, and the request stands
    EXPECT_TRUE(client.abortRequested());
    EXPECT_FALSE(openClient(client));
    client.sendFileAsync(local, "Beispiel.pb");
    EXPECT_EQ(WatchTransfer(client, 5000).back(), FtpClient::kFailed);
    // The scripted server creates commands.log only once it receives a byte, so a missing log
    // proves that nothing was sent.
    EXPECT_FALSE(serverHas("commands.log")) << "not a word to the server";
    client.clearAbort();
    EXPECT_FALSE(client.abortRequested());
    ASSERT_TRUE(openClient(client));
    client.sendFileAsync(local, "Beispiel.pb");
    EXPECT_EQ(WatchTransfer(client, 5000).back(), FtpClient::kFinished);

    // A connect, a greeting and a login reply that would take far longer end at the request.
    for (const char* behaviour : {"full-backlog", "silent", "slow-pass"}) {
        SCOPED_TRACE(behaviour);
        ASSERT_TRUE(startScripted(behaviour));
        QFile::remove(m_serverDir + "/commands.log");
        FtpClient waiting(kLong);
        std::atomic<bool> done{false};
        bool opened = true;
        // open blocks, so it runs on a worker thread while this thread calls abort, which shows
        // abort can interrupt open from another thread.
        std::thread worker([&] {
            opened = openClient(waiting);
            done = true;
        });
        // For "slow-pass", abort comes only after USER and PASS are logged, so the abort lands
        // while the client waits for the login reply.
        if (std::string_view(behaviour) == "slow-pass") {
            EXPECT_TRUE(WaitUntil([&] { return commands() == kLogin; }, 5000));
        }
        const Clock::time_point start = Clock::now();
        waiting.abort();
        EXPECT_TRUE(WaitUntil([&] { return done.load(); }, 5000));
        // Measured from abort() to open returning; all three servers would take far longer than
        // the margin to answer.
        EXPECT_LT(MillisecondsSince(start), kQuickMs);
        worker.join();
        EXPECT_FALSE(opened);
    }
}

TEST_F(FtpClientTest, OpenAndDestructionEndARunningTransfer) {
    ASSERT_TRUE(startScripted("stall-data"));
    const QString local = writeUpload("Beispiel.pb", Pattern(16 << 20, 6));
    Clock::time_point start;
    {
        FtpClient client(kLong);
        ASSERT_TRUE(openClient(client));
        client.sendFileAsync(local, "Beispiel.pb");
        // Wait until bytes are flowing, so the transfer is really in progress when open is called
        // again.
        ASSERT_TRUE(WaitUntil([&] { return client.status() > 0; }, 5000));
        start = Clock::now();
        // Opening again while a transfer runs must end that transfer as failed within the margin,
        // and still log in successfully.
        ASSERT_TRUE(openClient(client));
        EXPECT_EQ(client.status(), FtpClient::kFailed);
        EXPECT_LT(MillisecondsSince(start), kQuickMs);

        client.sendFileAsync(local, "Beispiel.pb");
        ASSERT_TRUE(WaitUntil([&] { return client.status() > 0; }, 5000));
        // The timer starts just before the client goes out of scope; its destructor must end the
        // running transfer within the margin.
        start = Clock::now();
    }
    EXPECT_LT(MillisecondsSince(start), kQuickMs);
}

}  // namespace
}  // namespace submission
