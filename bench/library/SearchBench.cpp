// Times SearchCodes on a generated library of 10,000 code files (about 42 MB) against ripgrep
// (`rg -il -F`) and `grep -rilF` over the same folder, with a warm file cache; then on a library
// ten times as large against its own time on the small one. Aims: no slower than ripgrep, and
// at most 11 times the time for ten times the codes.

#include "Search.h"
#include "support/Aims.h"
#include "support/CodeLibrary.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include <unistd.h>

namespace {

// 100 categories times 100 codes gives 10,000 files; kLargeCategories gives 100,000 files.
constexpr int kCategories = 100;
constexpr int kLargeCategories = 1000;
constexpr int kCodesPerCategory = 100;
constexpr int kRuns = 7;
constexpr double kAimAgainstRipgrep = 1.0;
// Ten times the codes in at most 11 times the time: linear scaling plus 10 percent.
constexpr double kAimTenTimesTheCodes = 11.0;
// Occurs in every hundredth code, nowhere else.
constexpr char kRareText[] = "SetWindowCallback";
// None of the generated text contains it, so each search reads every file and matches nothing.
constexpr char kMissingText[] = "CreateThreadpoolWork_";

constexpr std::array kCommands = {
    "OpenWindow",      "ButtonGadget",    "StringGadget",
    "TextGadget",      "ListIconGadget",  "AddGadgetItem",
    "SetGadgetText",   "GetGadgetText",   "MessageRequester",
    "ReadFile",        "CreateFile",      "WriteStringN",
    "CloseFile",       "Delay",           "CreateImage",
    "StartDrawing",    "DrawText",        "Box",
    "LoadFont",        "SendMessage_",    "GetWindowLong_",
    "SetWindowPos_",   "CreateWindowEx_", "GetModuleHandle_",
    "RegOpenKeyEx_",   "RegCloseKey_",    "AllocateMemory",
    "FreeMemory",      "PeekS",           "PokeL",
    "CopyMemory",      "ShellExecute_",   "GetDC_",
    "ReleaseDC_",      "InvalidateRect_", "WaitWindowEvent",
    "EventGadget",     "EventType",       "CountGadgetItems",
    "SetActiveGadget",
};
constexpr std::array kWords = {
    "Fenster", "Handle", "Puffer",  "Datei",    "Zeile",      "Wert",     "Ergebnis", "Breite",
    "Hoehe",   "Text",   "Eintrag", "Schalter", "Liste",      "Zeiger",   "Laenge",   "Position",
    "Farbe",   "Bild",   "Pfad",    "Name",     "Schluessel", "Speicher", "Anzahl",   "Index",
};

// Builds PureBasic-like procedure text from one mt19937, so a given seed always produces the same
// sequence of codes.
class CodeWriter {
public:
    explicit CodeWriter(unsigned seed) : m_random(seed) {}

    // About targetSize bytes of procedures; the rare text, when asked for, near the middle.
    std::string code(std::size_t targetSize, bool withRareText) {
        std::string text;
        bool rarePending = withRareText;
        while (text.size() < targetSize) {
            // The rare line goes in before the first block that starts at or past half the target,
            // so it sits inside the text rather than at either end.
            if (rarePending && text.size() >= targetSize / 2) {
                appendRareLine(text);
                rarePending = false;
            }
            appendBlock(text);
        }
        // Reached when one block jumps from below half the target to past the whole target. For
        // example, a 1,000-byte target with a first block of 1,200 bytes exits the loop before the
        // check, so the line is appended at the end.
        if (rarePending) {
            appendRareLine(text);
        }
        return text;
    }

private:
    std::string word() { return kWords[pick(kWords.size())]; }
    std::string command() { return kCommands[pick(kCommands.size())]; }
    // Uniform in 0 to count-1, so count must be at least 1.
    std::size_t pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random);
    }
    std::string number() { return std::to_string(pick(1000)); }

    void appendRareLine(std::string& text) {
        text += std::string("  ") + kRareText + "(@" + word() + "Rueckruf())\r\n";
    }

    // Each block is a comment line, a Procedure header, a Protected line, 3 to 8 statements (3 +
    // pick(6)), and then ProcedureReturn and EndProcedure.
    void appendBlock(std::string& text) {
        const std::string name = word() + word();
        text += "; " + word() + " und " + word() + " des " + word() + "s ermitteln\r\n";
        text += "Procedure." + std::string(pick(2) ? "i " : "s ") + name + "(" + word() + ".i, " +
                word() + ".s = \"\")\r\n";
        text += "  Protected " + word() + ".i = " + number() + ", " + word() + ".s\r\n";
        const std::size_t statements = 3 + pick(6);
        for (std::size_t i = 0; i < statements; ++i) {
            // Each of the four statement shapes is equally likely.
            switch (pick(4)) {
                case 0:
                    text += "  If " + word() + " > " + number() + "\r\n    " + command() + "(" +
                            word() + ", " + number() + ")\r\n  EndIf\r\n";
                    break;
                case 1:
                    text += "  " + word() + " = " + command() + "(#" + word() + ", " + number() +
                            ", \"" + word() + " " + word() + "\")\r\n";
                    break;
                case 2:
                    text += "  For " + word() + " = 0 To " + number() + "\r\n    " + command() +
                            "(" + word() + ")\r\n  Next\r\n";
                    break;
                default:
                    text +=
                        "  " + command() + "(" + word() + ", " + word() + ") ; " + word() + "\r\n";
                    break;
            }
        }
        text += "  ProcedureReturn " + word() + "\r\nEndProcedure\r\n\r\n";
    }

    std::mt19937 m_random;
};

// Keeps the best time over all runs and the match count of the latest run.
struct Timing {
    double bestMs = 1e300;
    std::size_t matches = 0;

    template <typename Run>
    void measure(Run run) {
        QElapsedTimer timer;
        timer.start();
        // The count is overwritten on every run, so main compares the last run's counts.
        matches = run();
        bestMs = std::min(bestMs, static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
};

// The number of files a search program lists.
std::size_t runProgram(const QString& program, const QStringList& arguments) {
    QProcess search;
    // The C locale: byte semantics like ours, and grep's fastest mode.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C");
    search.setProcessEnvironment(environment);
    search.start(program, arguments);
    search.waitForFinished(-1);
    // The listing tools print one path per line, so counting newlines gives the number of files
    // listed.
    return static_cast<std::size_t>(search.readAllStandardOutput().count('\n'));
}

std::size_t runRipgrep(const char* text) {
    // -i is case-insensitive, -l lists file names, and -F takes the text literally. "--" stops the
    // text from being read as an option. "Codes" is resolved against the current directory that
    // main sets.
    return runProgram("rg", {"-il", "-F", "--", text, "Codes"});
}

std::size_t runGrep(const char* text) {
    // The same query as ripgrep's: -r recursive, -i, -l, -F.
    return runProgram("grep", {"-rilF", "--", text, "Codes"});
}

// The relative "Codes" folder means the result depends on which library is the current directory.
std::size_t searchCodes(const char* text) {
    return library::SearchCodes("Codes", text).size();
}

// The library's codes: about 1,000 to 7,000 bytes each, the rare text in every hundredth.
std::function<std::string(int)> codes(CodeWriter& writer, std::mt19937& sizes) {
    return [&writer, &sizes](int index) {
        return writer.code(std::uniform_int_distribution<std::size_t>(1000, 7000)(sizes),
                           index % 100 == 37);
    };
}

}  // namespace

int main() {
    // Without both reference programs, the comparison cannot be made.
    if (!bench::HasProgram("bench_search", "rg") || !bench::HasProgram("bench_search", "grep")) {
        return 1;
    }
    QTemporaryDir small;
    QTemporaryDir large;
    // Each library has its own writer and size generator, so the small library's text does not
    // depend on the large one being generated first.
    CodeWriter smallWriter(20240601);
    CodeWriter largeWriter(20240602);
    std::mt19937 smallSizes(7);
    std::mt19937 largeSizes(8);
    // The large library is written first, so EnterCodeLibrary leaves the small one as the current
    // directory.
    if (!bench::EnterCodeLibrary("bench_search", large, kLargeCategories, kCodesPerCategory,
                                 codes(largeWriter, largeSizes)) ||
        !bench::EnterCodeLibrary("bench_search", small, kCategories, kCodesPerCategory,
                                 codes(smallWriter, smallSizes))) {
        return 1;
    }

    bool met = true;
    bool sameMatches = true;
    // Two cases: a text found in one code of every hundred, and a text found nowhere.
    for (const char* text : {kRareText, kMissingText}) {
        // Warm the cache for all three, and for ours on the large library.
        QDir::setCurrent(small.path());
        // Untimed warm-up runs of all three tools on the small library.
        searchCodes(text);
        runRipgrep(text);
        runGrep(text);
        QDir::setCurrent(large.path());
        searchCodes(text);
        // The first reads of fresh files set their access times; those inode writes go to disk
        // now rather than during the timed runs.
        ::sync();
        // Alternating runs, best of each, so that load from elsewhere hits all alike.
        Timing ours;
        Timing ripgrep;
        Timing grep;
        Timing oursLarge;
        // The tools alternate within each run, so outside load falls on all of them alike; each
        // keeps its best time.
        for (int run = 0; run < kRuns; ++run) {
            QDir::setCurrent(small.path());
            ours.measure([&] { return searchCodes(text); });
            ripgrep.measure([&] { return runRipgrep(text); });
            grep.measure([&] { return runGrep(text); });
            QDir::setCurrent(large.path());
            oursLarge.measure([&] { return searchCodes(text); });
        }
        // The large library has ten times as many rare codes (1,000 against 100), and for the
        // missing text 10 times 0 is still 0, so both cases should give exactly ten times the
        // small count.
        sameMatches = sameMatches && ours.matches == ripgrep.matches &&
                      ours.matches == grep.matches && oursLarge.matches == 10 * ours.matches;
        // `&& met` comes after the call, so CheckAim always runs and prints even when an earlier
        // aim was missed.
        met = bench::CheckAim(std::string("\"") + text + "\", 10,000 codes",
                              "SearchCodes " + bench::Milliseconds(ours.bestMs),
                              "rg -il -F " + bench::Milliseconds(ripgrep.bestMs) + " (grep -rilF " +
                                  bench::Milliseconds(grep.bestMs) + ")",
                              ours.bestMs / ripgrep.bestMs, bench::Better::AtMost,
                              kAimAgainstRipgrep) &&
              met;
        // For example, 500 ms on 100,000 codes against 50 ms on 10,000 gives 10.0, which meets the
        // aim of 11.
        met = bench::CheckAim(std::string("\"") + text + "\", 100,000 codes",
                              "SearchCodes " + bench::Milliseconds(oursLarge.bestMs),
                              "10,000 codes " + bench::Milliseconds(ours.bestMs),
                              oursLarge.bestMs / ours.bestMs, bench::Better::AtMost,
                              kAimTenTimesTheCodes) &&
              met;
    }
    // Differing match counts fail the run even when every time aim was met.
    if (!sameMatches) {
        std::fprintf(stderr, "bench_search: SearchCodes, rg and grep found different files\n");
        return 1;
    }
    return met ? 0 : 1;
}
