// Times the export of a generated library of 10,000 codes (about 40 MB) into an existing
// Templates.prefs against `cat` of all the code files into one file, with a warm file cache.
// Aim: no more than 1.25 times cat's time.

#include "TemplateExport.h"
#include "support/Aims.h"
#include "support/CodeLibrary.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <string>

namespace {

// 100 categories times 100 codes gives the 10,000 code files.
constexpr int kCategories = 100;
constexpr int kCodesPerCategory = 100;
constexpr int kRuns = 7;
constexpr double kAim = 1.25;

// The generated codes draw their lines from this set: procedure lines, strings with backslashes,
// comments including non-ASCII letters, a tab-indented line and an empty line.
constexpr std::array kLines = {
    "Procedure.i FensterZentrieren(Fenster.i)",
    "  Protected Breite.i = WindowWidth(Fenster), Hoehe.i = WindowHeight(Fenster)",
    "  If OpenWindow(0, 0, 0, 400, 300, \"Beispiel\", #PB_Window_SystemMenu)",
    "    SendMessage_(GadgetID(0), #WM_SETREDRAW, #False, 0)",
    "  Pfad$ = \"C:\\Programme\\PureBasic\\Beispiele\\\"",
    "  For Zeile = 0 To CountGadgetItems(0) - 1",
    "    Debug GetGadgetItemText(0, Zeile) ; Eintrag ausgeben",
    "  Next",
    "  EndIf",
    "  ProcedureReturn Ergebnis",
    "EndProcedure",
    "",
    "; Größe und Position des Fensters ermitteln",
    "\tRegOpenKeyEx_(#HKEY_CURRENT_USER, \"Software\\Velmora\", 0, #KEY_READ, @Schluessel)",
};

// About 1,000 to 7,000 bytes of lines picked from kLines.
std::string randomCode(std::mt19937& random) {
    // The target is drawn uniformly from 1,000 to 7,000 bytes. The loop stops only once the target
    // is reached, so a code overshoots it by at most one line plus its CRLF.
    std::uniform_int_distribution<std::size_t> size(1000, 7000);
    std::uniform_int_distribution<std::size_t> line(0, kLines.size() - 1);
    const std::size_t target = size(random);
    std::string text;
    while (text.size() < target) {
        text += kLines[line(random)];
        text += "\r\n";
    }
    return text;
}

// Restores the same small Templates.prefs before each export, so every timed export starts from an
// identical file. Returns true only when the open succeeds and every byte is written.
bool writeOldTemplates(const QString& path) {
    QFile file(path);
    const QByteArray old =
        "TEMPLATES:1.0\r\n0\r\nDirectory: Eigene\r\nTemplate: Gruss\r\n  Comment: Gruss\r\n"
        "  Code: Debug \"Hallo\"\r\nCloseDirectory\r\n";
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(old) == old.size();
}

// Truncates the output file on each run. waitForFinished(-1) waits with no timeout, and success
// also needs a zero exit code.
bool runCat(const QStringList& files, const QString& output) {
    QProcess cat;
    cat.setStandardOutputFile(output, QIODevice::Truncate);
    cat.start("cat", files);
    return cat.waitForFinished(-1) && cat.exitCode() == 0;
}

}  // namespace

int main() {
    // Without cat there is no reference figure, so the benchmark ends with status 1.
    if (!bench::HasProgram("bench_templates", "cat")) {
        return 1;
    }
    QTemporaryDir dir;
    std::mt19937 random(20240601);
    // Besides writing the library, EnterCodeLibrary makes dir the current directory, and the
    // relative paths "PureBasic" and "Codes" below depend on that.
    if (!bench::EnterCodeLibrary("bench_templates", dir, kCategories, kCodesPerCategory,
                                 [&](int) { return randomCode(random); })) {
        return 1;
    }
    if (!QDir().mkpath("PureBasic")) {
        std::fprintf(stderr, "bench_templates: cannot create the editor's folder\n");
        return 1;
    }
    const QString codes = dir.path() + "/Codes";
    QStringList files;
    // The paths are relative to the current directory. cat resolves them because QProcess starts
    // it in this process's working directory.
    QDirIterator it("Codes", {"*.pb"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.append(it.next());
    }
    // The iterator's order is not specified, so sorting gives cat the same file order on every
    // run.
    files.sort();

    const QString templates = dir.path() + "/PureBasic/Templates.prefs";
    const QString temp = dir.path() + "/PureBasic/Templates.tmp";
    const QString catOutput = dir.path() + "/alle.txt";
    // Warm the cache for both.
    bool ok = writeOldTemplates(templates) &&
              ide::WriteTemplatesFile(templates, temp, codes) == ide::TemplatesResult::Written &&
              runCat(files, catOutput);
    // Alternating runs, best of each, so that load from elsewhere hits both alike.
    double exportMs = 1e300;
    double catMs = 1e300;
    // The loop stops after the first failed step, because ok is part of its condition.
    for (int run = 0; run < kRuns && ok; ++run) {
        // Resetting Templates.prefs happens before the timer starts, so that work is not timed.
        ok = writeOldTemplates(templates);
        QElapsedTimer timer;
        timer.start();
        ok = ok && ide::WriteTemplatesFile(templates, temp, codes) == ide::TemplatesResult::Written;
        exportMs = std::min(exportMs, static_cast<double>(timer.nsecsElapsed()) / 1e6);
        // restart() zeroes the timer, so catMs covers only the cat run.
        timer.restart();
        ok = ok && runCat(files, catOutput);
        catMs = std::min(catMs, static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    // A failed step also means the timings are incomplete, so no aim is checked.
    if (!ok) {
        std::fprintf(stderr, "bench_templates: a run failed\n");
        return 1;
    }
    char figure[64];
    char reference[64];
    // Sizes are in decimal MB (1e6), read from the files after the last run.
    std::snprintf(figure, sizeof figure, "export %.1f ms (%.1f MB)", exportMs,
                  static_cast<double>(QFileInfo(templates).size()) / 1e6);
    std::snprintf(reference, sizeof reference, "cat %.1f ms (%.1f MB)", catMs,
                  static_cast<double>(QFileInfo(catOutput).size()) / 1e6);
    // Export time over cat time, for example 500 ms against 450 ms gives 1.11, which is within the
    // 1.25 aim.
    return bench::CheckAim("templates of 10,000 codes", figure, reference, exportMs / catMs,
                           bench::Better::AtMost, kAim)
               ? 0
               : 1;
}
