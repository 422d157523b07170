/*
 * Runs updater::HttpGet and CanConnect against the helper server updater/http_server.py, which
 * ServerProcess starts on a temporary folder; the path of each request names the answer the test
 * wants, and the server logs the requests it reads into requests.log. Get wraps HttpGet with a
 * sink that counts the body, keeps it if asked, and times the call. The tests check the outcome,
 * the bytes delivered, the exact request bytes against BuildGetRequest, the time taken against the
 * time-outs, and the growth of the process's peak memory.
 */
#include "HttpAddress.h"
#include "HttpClient.h"

#include "support/PeakMemory.h"
#include "support/ServerProcess.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

using testsupport::ServerProcess;
using updater::CanConnect;
using updater::HttpGet;
using updater::HttpOutcome;
using updater::HttpTimeouts;

namespace updater {

// Lets gtest print outcomes by name. The array is indexed by the enumerator's value, so its order
// must follow the declaration of HttpOutcome.
void PrintTo(HttpOutcome outcome, std::ostream* out) {
    static const char* const kNames[] = {"Ok",        "BadAddress",  "ConnectFailed",
                                         "TimedOut",  "BadResponse", "NotSuccess",
                                         "Truncated", "SinkFailed"};
    *out << kNames[static_cast<int>(outcome)];
}

}  // namespace updater

namespace {

using Clock = std::chrono::steady_clock;

// Both time-outs are in milliseconds, as the tests turn connectMs and idleMs into durations of
// that unit.
constexpr HttpTimeouts kShortTimeouts{2000, 500};
// A failure that waits for a time-out must come within this much of it.
constexpr auto kSlack = std::chrono::milliseconds(2500);
// Well below the 10 MB line and the endless streams the server sends, with room for the
// sanitizers' own bookkeeping.
constexpr long kMemoryGrowthLimit = 8L * 1024 * 1024;

// The fixed seed makes every call with the same size return the same bytes. This lets a test
// compare a download against a second call instead of a stored copy.
std::string RandomBytes(std::size_t size) {
    std::mt19937 generator(5);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator());
    }
    return bytes;
}

struct Download {
    HttpOutcome outcome = HttpOutcome::Ok;
    std::string body;
    std::size_t received = 0;
    Clock::duration took{};
};

// A test that measures the client's memory only counts the bytes, so that its own copy of the
// body is not what it measures.
enum class Keep { Body, Count };

// The sink always accepts, so only the server or a time-out ends the download; received counts
// every piece whether or not the body is kept.
Download Get(const std::string& address, HttpTimeouts timeouts = kShortTimeouts,
             Keep keep = Keep::Body) {
    Download download;
    const Clock::time_point start = Clock::now();
    download.outcome = HttpGet(
        address,
        [&](const char* data, std::size_t size) {
            download.received += size;
            if (keep == Keep::Body) {
                download.body.append(data, size);
            }
            return true;
        },
        timeouts);
    download.took = Clock::now() - start;
    return download;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        // data.bin holds 1,048,579 bytes for the framing and failure tests. The second file sits
        // in a folder with a blank in its name and has a plus in its own name.
        m_file = RandomBytes(1024 * 1024 + 3);
        writeFile("data.bin", m_file);
        writeFile("Ordner A/a+b.bin", RandomBytes(1000));
        ASSERT_TRUE(startServer(m_server));
    }

    // The optional flag goes to the server after the folder and the log path; the tests use
    // --silent and --unaccepting.
    bool startServer(ServerProcess& server, const QString& flag = {}) {
        QStringList arguments{m_folder.path(), m_folder.filePath("requests.log")};
        if (!flag.isEmpty()) {
            arguments << flag;
        }
        return server.start("updater/http_server.py", arguments);
    }

    void writeFile(const QString& relative, const std::string& bytes) {
        const QString path = m_folder.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    std::string requestLog() const {
        QFile file(m_folder.filePath("requests.log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    std::string address(const std::string& path, quint16 port = 0) const {
        return "http://127.0.0.1:" + std::to_string(port != 0 ? port : m_server.port()) + path;
    }

    QTemporaryDir m_folder;
    std::string m_file;
    ServerProcess m_server;
};

TEST_F(HttpClientTest, DownloadsEveryWayOfFramingByteForByte) {
    std::string expectedRequests;
    // Each framing must bring the whole file. The log must hold exactly one request per download,
    // in order, each as BuildGetRequest writes it.
    for (const char* mode : {"file", "toend", "chunked", "interim"}) {
        SCOPED_TRACE(mode);
        const std::string url = address(std::string("/") + mode + "/data.bin?v=1");
        const Download download = Get(url);
        EXPECT_EQ(download.outcome, HttpOutcome::Ok);
        EXPECT_TRUE(download.body == m_file) << download.body.size() << " bytes";
        expectedRequests += updater::BuildGetRequest(*updater::ParseHttpAddress(url));
    }
    EXPECT_EQ(requestLog(), expectedRequests);
}

TEST_F(HttpClientTest, SendsThePathAsItStandsAndLooksUpNames) {
    // Percent escapes must reach the server unchanged, and the name localhost must be looked up.
    // The Host line keeps the name and the port as written.
    const std::string url =
        "http://localhost:" + std::to_string(m_server.port()) + "/file/Ordner%20A/a%2Bb.bin";
    const Download download = Get(url);
    EXPECT_EQ(download.outcome, HttpOutcome::Ok);
    EXPECT_EQ(download.body, RandomBytes(1000));
    EXPECT_EQ(requestLog(),
              "GET /file/Ordner%20A/a%2Bb.bin HTTP/1.1\r\n"
              "Accept: */*\r\n"
              "Host: localhost:" +
                  std::to_string(m_server.port()) +
                  "\r\n"
                  "Connection: close\r\n"
                  "\r\n");
}

// Every failing answer ends the download with its own outcome, soon, and without the process
// growing by anything near the 10 MB and endless streams some of them send.
TEST_F(HttpClientTest, FailingAnswersEndCleanlyAndInTime) {
    // bodyBytes is what the sink must have received before the failure. It is half the file where
    // the server cuts off or stalls mid-body, and none where the status or header fails first.
    // Redirects end as NotSuccess, so none is followed.
    const struct {
        const char* path;
        HttpOutcome outcome;
        std::size_t bodyBytes;
    } cases[] = {
        {"/file/missing.bin", HttpOutcome::NotSuccess, 0},
        {"/status/404", HttpOutcome::NotSuccess, 0},
        {"/status/500", HttpOutcome::NotSuccess, 0},
        {"/redirect/301/data.bin", HttpOutcome::NotSuccess, 0},
        {"/redirect/302/data.bin", HttpOutcome::NotSuccess, 0},
        {"/short/data.bin", HttpOutcome::Truncated, m_file.size() / 2},
        {"/shortchunked/data.bin", HttpOutcome::Truncated, m_file.size() / 2},
        {"/stallbody/data.bin", HttpOutcome::TimedOut, m_file.size() / 2},
        {"/stall", HttpOutcome::TimedOut, 0},
        {"/nothttp", HttpOutcome::BadResponse, 0},
        {"/garbage", HttpOutcome::BadResponse, 0},
        {"/endlessheaders", HttpOutcome::BadResponse, 0},
        {"/longline", HttpOutcome::BadResponse, 0},
        {"/hugelength", HttpOutcome::BadResponse, 0},
        {"/chunkoverflow", HttpOutcome::BadResponse, 0},
    };
    const long peakBefore = testsupport::PeakMemoryBytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Download download = Get(address(c.path), kShortTimeouts, Keep::Count);
        EXPECT_EQ(download.outcome, c.outcome);
        EXPECT_EQ(download.received, c.bodyBytes);
        EXPECT_LT(download.took, std::chrono::milliseconds(kShortTimeouts.idleMs) + kSlack);
    }
    // The peak may grow by less than kMemoryGrowthLimit across all the cases together.
    EXPECT_LT(testsupport::PeakMemoryBytes() - peakBefore, kMemoryGrowthLimit);
}

TEST_F(HttpClientTest, EndlessBodiesAreForTheSinkToStop) {
    // 64 MiB is far past kMemoryGrowthLimit, so a client that held the body would fail the memory
    // check.
    constexpr std::size_t kEnough = 64 * 1024 * 1024;
    const long peakBefore = testsupport::PeakMemoryBytes();
    for (const char* path : {"/endless", "/endlesschunked"}) {
        SCOPED_TRACE(path);
        std::size_t received = 0;
        const HttpOutcome outcome = HttpGet(
            address(path),
            [&](const char*, std::size_t size) {
                received += size;
                // The piece that reaches kEnough is counted before the sink refuses it, so
                // received ends at or above kEnough and the outcome is SinkFailed.
                return received < kEnough;
            },
            kShortTimeouts);
        EXPECT_EQ(outcome, HttpOutcome::SinkFailed);
        EXPECT_GE(received, kEnough);
    }
    EXPECT_LT(testsupport::PeakMemoryBytes() - peakBefore, kMemoryGrowthLimit);
}

TEST_F(HttpClientTest, ServerThatNeverSpeaksTimesOut) {
    ServerProcess silent;
    ASSERT_TRUE(startServer(silent, "--silent"));
    // With --silent, only the idle time-out ends the call, and it must not come before idleMs.
    const Download download = Get(address("/file/data.bin", silent.port()));
    EXPECT_EQ(download.outcome, HttpOutcome::TimedOut);
    EXPECT_GE(download.took, std::chrono::milliseconds(kShortTimeouts.idleMs));
    EXPECT_LT(download.took, std::chrono::milliseconds(kShortTimeouts.idleMs) + kSlack);
}

// A listener whose backlog is full leaves the handshake unanswered, as an unreachable host does.
TEST_F(HttpClientTest, ConnectingTimesOut) {
    ServerProcess unaccepting;
    ASSERT_TRUE(startServer(unaccepting, "--unaccepting"));
    const std::string url = address("/file/data.bin", unaccepting.port());
    const Download download = Get(url);
    EXPECT_EQ(download.outcome, HttpOutcome::TimedOut);
    EXPECT_GE(download.took, std::chrono::milliseconds(kShortTimeouts.connectMs));
    EXPECT_LT(download.took, std::chrono::milliseconds(kShortTimeouts.connectMs) + kSlack);

    const Clock::time_point start = Clock::now();
    // CanConnect takes its own time-out in milliseconds, 300 here, and must keep to it.
    EXPECT_FALSE(CanConnect(url, 300));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(300) + kSlack);
}

TEST_F(HttpClientTest, RefusedAndBadAddressesFailAtOnce) {
    // A bound socket that does not listen: connections to its port are refused.
    const int bound = socket(AF_INET, SOCK_STREAM, 0);
    // A zero-initialised address has port 0, so bind picks a free port, which getsockname reads
    // back into local.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(local);
    ASSERT_EQ(bind(bound, reinterpret_cast<sockaddr*>(&local), sizeof(local)), 0);
    ASSERT_EQ(getsockname(bound, reinterpret_cast<sockaddr*>(&local), &length), 0);
    const std::string refused = address("/file/data.bin", ntohs(local.sin_port));

    // With no listen, the connection is refused at once, giving ConnectFailed rather than a
    // time-out.
    EXPECT_EQ(Get(refused).outcome, HttpOutcome::ConnectFailed);
    EXPECT_FALSE(CanConnect(refused, 1000));
    // A scheme other than http fails before any connection, and CanConnect refuses port 0 as an
    // address.
    EXPECT_EQ(Get("ftp://127.0.0.1/data.bin").outcome, HttpOutcome::BadAddress);
    EXPECT_FALSE(CanConnect("http://127.0.0.1:0/"));
    // The fixture's running server must be reachable, so the false results above do not come from
    // CanConnect failing everywhere.
    EXPECT_TRUE(CanConnect(address("/"), 1000));
    close(bound);
}

TEST_F(HttpClientTest, SinkCanStopTheDownload) {
    int pieces = 0;
    // Uses HttpGet's default time-outs. A sink that refuses its first piece ends the download
    // after exactly that one call.
    const HttpOutcome outcome = HttpGet(address("/file/data.bin"), [&](const char*, std::size_t) {
        ++pieces;
        return false;
    });
    EXPECT_EQ(outcome, HttpOutcome::SinkFailed);
    EXPECT_EQ(pieces, 1);
}

}  // namespace
