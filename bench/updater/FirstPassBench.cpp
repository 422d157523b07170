// Times the first pass of an update (every file of the index fingerprinted, labels shown, no
// changes) over 1,000 files of 200 KB against `md5sum` over the same files, with a warm file
// cache. The pass runs on a worker thread as in the program, its labels carried to the GUI
// thread. Aim: at least 1.5 times md5sum's throughput, the pass using both processors.

#include "UpdatePasses.h"
#include "UpdaterWindow.h"
#include "common/ui/Application.h"
#include "common/ui/Events.h"
#include "support/Aims.h"
#include "updater/UserFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <thread>

namespace {

constexpr int kFiles = 1000;
constexpr qsizetype kFileSize = 200 * 1024;
constexpr int kRuns = 5;
constexpr double kAim = 1.5;

bool writeFiles(QStringList& names) {
    std::mt19937 random(1);
    QByteArray index;
    QByteArray bytes(kFileSize, '\0');
    QDir().mkpath("Dateien");
    for (int i = 0; i < kFiles; ++i) {
        for (char& c : bytes) {
            c = static_cast<char>(random());
        }
        const QString name = QString("Dateien/Datei%1.bin").arg(i, 4, 10, QChar('0'));
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            return false;
        }
        names << name;
        index += QString(name).replace('/', '\\').toLatin1() + "\r\n" +
                 QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex() + "\r\n" +
                 QByteArray::number(kFileSize) + "\r\n";
    }
    QFile indexFile("Index.ini");
    return indexFile.open(QIODevice::WriteOnly) && indexFile.write(index) == index.size();
}

// The pass on a worker thread while this, the GUI thread, serves its label updates.
double timeFirstPass(updater::Changes& changes) {
    QElapsedTimer timer;
    timer.start();
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // As the update does: the library's files of the index first, then the pass.
        const updater::UserFiles userFiles({}, updater::ReadIndexedLibrary("Index.ini"));
        changes = updater::CountChanges("Index.ini", userFiles);
        done = true;
        ui::WakeEventLoop();
    });
    while (!done) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    worker.join();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double timeMd5sum(const QStringList& names, bool& ok) {
    QElapsedTimer timer;
    timer.start();
    QProcess md5sum;
    md5sum.start("md5sum", names);
    ok = md5sum.waitForFinished(-1) && md5sum.exitCode() == 0 &&
         md5sum.readAllStandardOutput().count('\n') == names.size();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::HasProgram("bench_updater_first_pass", "md5sum")) {
        return 1;
    }
    const ui::Application application(argc, argv);
    QTemporaryDir dir;
    QStringList names;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()) || !writeFiles(names)) {
        std::fprintf(stderr, "bench_updater_first_pass: cannot write the files\n");
        return 1;
    }
    updater::OpenUpdaterWindow();
    updater::MakeUpdaterControls();

    bool ok = true;
    updater::Changes changes;
    timeFirstPass(changes);  // warms the cache for both
    double oursMs = 1e300;
    double md5sumMs = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        oursMs = std::min(oursMs, timeFirstPass(changes));
        md5sumMs = std::min(md5sumMs, timeMd5sum(names, ok));
    }
    if (!ok || changes.count != 0) {
        std::fprintf(stderr,
                     "bench_updater_first_pass: md5sum failed or files counted as changed\n");
        return 1;
    }
    const double megabytes = static_cast<double>(kFiles) * kFileSize / 1e6;
    std::printf("bench_updater_first_pass: %d files of %lld KB\n", kFiles,
                static_cast<long long>(kFileSize / 1024));
    char figure[64];
    char reference[64];
    std::snprintf(figure, sizeof figure, "first pass %.1f ms (%.0f MB/s)", oursMs,
                  megabytes / oursMs * 1000);
    std::snprintf(reference, sizeof reference, "md5sum %.1f ms (%.0f MB/s)", md5sumMs,
                  megabytes / md5sumMs * 1000);
    return bench::CheckAim("throughput", figure, reference, md5sumMs / oursMs,
                           bench::Better::AtLeast, kAim)
               ? 0
               : 1;
}
