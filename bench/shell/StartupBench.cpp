// Start-up of Quellhort with libraries of 10,000 and 100,000 codes (categories of 10) against
// the same start-up with an empty library, in one run. Each start-up runs in a fresh process
// (this program started again with --start), from the process start to the first event of the
// running program. Aims: 10,000 codes add less than 0.25 times the empty start-up; 100,000
// codes take at most 11 times as long as 10,000; and with 100,000 codes shown in the tree, every
// category expanded and drawn, the process's peak memory stays below 1.6 times that of the
// empty library.

#include "Startup.h"
#include "common/ui/Application.h"
#include "common/ui/Events.h"
#include "library/LibraryTree.h"
#include "support/Aims.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kRuns = 9;
constexpr int kMemoryRuns = 3;
constexpr double kAimAdded = 0.25;
constexpr double kAimTenTimesTheCodes = 11.0;
constexpr double kAimMemory = 1.6;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// A program directory with the highlighting module, the pictures and a library.
void makeProgramDir(const QString& dir, int categories, int codesPerCategory) {
    QDir().mkpath(dir + "/Codes");
    QDir().mkpath(dir + "/Einstellungen");
    QDir().mkpath(dir + "/Grafiken");
    writeFile(dir + "/Quellhort", "");
    QFile::copy(QStringLiteral(QH_DIST_DIR "/SyntaxHilighting.so"), dir + "/SyntaxHilighting.so");
    QDirIterator pictures(QStringLiteral(QH_DIST_DIR "/Grafiken"), QDir::Files);
    while (pictures.hasNext()) {
        const QString file = pictures.next();
        QFile::copy(file, dir + "/Grafiken/" + QFileInfo(file).fileName());
    }
    QByteArray index;
    for (int c = 0; c < categories; ++c) {
        const QByteArray category = "Kategorie " + QByteArray::number(10000 + c);
        index += category + "\r\n";
        QByteArray codes;
        QDir().mkpath(dir + "/Codes/" + category);
        for (int n = 0; n < codesPerCategory; ++n) {
            const QByteArray title = "Code " + QByteArray::number(n);
            codes += title + "\r\n";
            writeFile(dir + "/Codes/" + category + "/" + title + ".pb",
                      "MessageBox_(0, \"Hallo\", \"Titel\", 0)");
        }
        writeFile(dir + "/Einstellungen/" + category + ".ini", codes);
    }
    writeFile(dir + "/Einstellungen/Kategorien.ini", index);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The child: one start-up up to the first event, then out at once. With `show`, every category
// is expanded and the windows drawn first, and the peak memory in KB goes to stdout.
int startOnce(int argc, char** argv, const char* programDir, bool show) {
    const ui::Application application(argc, argv);
    shell::StartupOptions options = shell::DefaultStartupOptions();
    options.executableDir = QString::fromLocal8Bit(programDir);
    QDir::setCurrent(options.executableDir);
    const bool started = shell::StartQuellhort(options);
    ui::PollEvent();
    if (show) {
        library::ExpandAllItems();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                window->grab();
            }
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%ld\n", usage.ru_maxrss);
    }
    std::fflush(stdout);
    std::_Exit(started ? 0 : 1);
}

// Runs this program again as the child; its standard output.
QByteArray runChild(const QString& self, const char* mode, const QString& programDir) {
    QProcess child;
    child.start(self, {QString::fromLatin1(mode), programDir});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "bench_startup: start-up failed in %s\n", qPrintable(programDir));
        std::exit(1);
    }
    return child.readAllStandardOutput();
}

// Milliseconds for a whole start-up in a new process.
double timeStartup(const QString& self, const QString& programDir) {
    QElapsedTimer timer;
    timer.start();
    runChild(self, "--start", programDir);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The peak memory in MB of a start-up that shows every code.
double peakMemoryShown(const QString& self, const QString& programDir) {
    return runChild(self, "--show", programDir).trimmed().toDouble() / 1024;
}

std::string megabytes(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", value);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--start") == 0) {
        return startOnce(argc, argv, argv[2], false);
    }
    if (argc == 3 && std::strcmp(argv[1], "--show") == 0) {
        return startOnce(argc, argv, argv[2], true);
    }
    const ui::Application application(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir root;
    qputenv("APPDATA", (root.path() + "/AppData").toUtf8());
    const QString empty = root.path() + "/Leer";
    const QString small = root.path() + "/Klein";
    const QString large = root.path() + "/Gross";
    makeProgramDir(empty, 0, 0);
    makeProgramDir(small, 1000, 10);
    makeProgramDir(large, 10000, 10);

    std::vector<double> emptyStartups;
    std::vector<double> smallStartups;
    std::vector<double> largeStartups;
    // Warm the caches.
    for (const QString& dir : {empty, small, large}) {
        timeStartup(self, dir);
    }
    for (int run = 0; run < kRuns; ++run) {
        emptyStartups.push_back(timeStartup(self, empty));
        smallStartups.push_back(timeStartup(self, small));
        largeStartups.push_back(timeStartup(self, large));
    }
    std::vector<double> emptyPeaks;
    std::vector<double> largePeaks;
    for (int run = 0; run < kMemoryRuns; ++run) {
        emptyPeaks.push_back(peakMemoryShown(self, empty));
        largePeaks.push_back(peakMemoryShown(self, large));
    }

    const double emptyMs = median(emptyStartups);
    const double smallMs = median(smallStartups);
    const double largeMs = median(largeStartups);
    const double emptyPeak = median(emptyPeaks);
    const double largePeak = median(largePeaks);
    std::printf("bench_startup: whole start-ups, median of %d\n", kRuns);
    bool met = bench::CheckAim("start-up, 10,000 codes",
                               "adds " + bench::Milliseconds(smallMs - emptyMs) + " (" +
                                   bench::Milliseconds(smallMs) + ")",
                               "empty library " + bench::Milliseconds(emptyMs),
                               (smallMs - emptyMs) / emptyMs, bench::Better::Below, kAimAdded);
    met = bench::CheckAim("start-up and tree, 100,000 codes", bench::Milliseconds(largeMs),
                          "10,000 codes " + bench::Milliseconds(smallMs), largeMs / smallMs,
                          bench::Better::AtMost, kAimTenTimesTheCodes) &&
          met;
    met = bench::CheckAim("memory, 100,000 codes shown", "peak " + megabytes(largePeak),
                          "empty library " + megabytes(emptyPeak), largePeak / emptyPeak,
                          bench::Better::Below, kAimMemory) &&
          met;
    return met ? 0 : 1;
}
