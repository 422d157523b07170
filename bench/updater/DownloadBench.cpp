// Times downloading a 100 MB file from the test server on 127.0.0.1 into a program file (through
// the temporary file, flushed to disk and renamed) against `curl -o` of the same address.
// Aim: at least curl's throughput.

#include "Download.h"

#include "support/Aims.h"
#include "support/ServerProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

// 100,000,000 bytes, which is 100 MB in decimal units, as printed.
constexpr qsizetype kFileSize = 100 * 1000 * 1000;
constexpr int kRuns = 5;
constexpr double kAim = 1.0;

double elapsedMs(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main() {
    if (!bench::HasProgram("bench_updater_download", "curl")) {
        return 1;
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        return 1;
    }
    QDir().mkpath(dir.filePath("server"));
    QDir().mkpath(dir.filePath("program"));
    {
        // A fixed seed gives the same file every run. Each byte is the low 8 bits of one 32-bit
        // draw.
        std::mt19937 random(2);
        QByteArray bytes(kFileSize, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random());
        }
        QFile file(dir.filePath("server/gross.bin"));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            return 1;
        }
    }
    testsupport::ServerProcess server;
    if (!server.start("updater/http_server.py",
                      {dir.filePath("server"), dir.filePath("requests.log")})) {
        std::fprintf(stderr, "bench_updater_download: the test server did not start\n");
        return 1;
    }
    const std::string address =
        "http://127.0.0.1:" + std::to_string(server.port()) + "/file/gross.bin";
    const QString ours = dir.filePath("program/gross.bin");
    const QString curls = dir.filePath("program/curl.bin");

    double oursMs = 1e300;
    double curlMs = 1e300;
    bool ok = true;
    // `<=` gives kRuns + 1 rounds. Round 0 is left out of the minimum, so 5 rounds are timed.
    for (int run = 0; run <= kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        // The call comes before `&& ok`, so every round still downloads after a failure, and ok
        // remembers any failure.
        ok = updater::DownloadFile(address, ours, {}) && ok;
        // The first round warms up both and is not counted.
        if (run > 0) {
            oursMs = std::min(oursMs, elapsedMs(timer));
        }
        // start() restarts the timer, so curl's time excludes our download.
        timer.start();
        QProcess curl;
        curl.start("curl", {"-s", "-o", curls, QString::fromStdString(address)});
        // -s silences curl's progress output. Success needs the process to finish and exit with 0.
        ok = curl.waitForFinished(-1) && curl.exitCode() == 0 && ok;
        if (run > 0) {
            curlMs = std::min(curlMs, elapsedMs(timer));
        }
    }
    // Both files must have the full size, which catches truncated downloads that still reported
    // success.
    if (!ok || QFileInfo(ours).size() != kFileSize || QFileInfo(curls).size() != kFileSize) {
        std::fprintf(stderr, "bench_updater_download: a download failed\n");
        return 1;
    }
    const double megabytes = static_cast<double>(kFileSize) / 1e6;
    std::printf("bench_updater_download: %.0f MB from 127.0.0.1\n", megabytes);
    char figure[64];
    char reference[64];
    // Rate in MB/s is MB / ms * 1000. For example, 100 MB in 250 ms gives 400 MB/s.
    std::snprintf(figure, sizeof figure, "DownloadFile %.1f ms (%.0f MB/s)", oursMs,
                  megabytes / oursMs * 1000);
    std::snprintf(reference, sizeof reference, "curl -o %.1f ms (%.0f MB/s)", curlMs,
                  megabytes / curlMs * 1000);
    // curl's time over ours is at least 1.0 exactly when our download is no slower than curl's.
    return bench::CheckAim("throughput", figure, reference, curlMs / oursMs, bench::Better::AtLeast,
                           kAim)
               ? 0
               : 1;
}
