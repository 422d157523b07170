// Loads a 100,000-line PureBasic file into a code viewer and styles all of it through the
// highlighting module, against QScintilla's built-in C++ lexer styling the same text. Aim: at
// most 0.8 times the C++ lexer's time.

#include "CodeViewer.h"
#include "EditorPrefs.h"
#include "Highlighter.h"

#include "common/text/AnsiText.h"
#include "support/Aims.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Sci = QsciScintillaBase;

// Five timed runs of each editor give an odd count, so the median is a single measured run; the
// aim is met when our time divided by the C++ lexer's is 0.8 or less.
constexpr int kLines = 100000;
constexpr int kRuns = 5;
constexpr const char* kModule = "SyntaxHilighting.so";
constexpr double kAim = 0.8;

// Every token kind of the editor appears; ANSI text with umlauts, CR LF line ends.
std::string GenerateCode() {
    // Ten line templates repeat: line i uses block[i % 10] with i as the argument, so printed
    // numbers differ per line, and templates without %d ignore it; snprintf turns "%%" into one
    // "%", and the C++ "\\" escapes leave one backslash in the text.
    const char* const block[] = {
        "; Fenster %d mit Schaltfl\xE4\x63hen und \x84Zitat\x93",
        "Procedure.i Rechne%d(*Wert.Punkt, Faktor.d = 2.5)",
        "  Protected Ergebnis.i = *Wert\\x * Faktor + $1F - %%1010",
        "  If Ergebnis > 100 And Ergebnis <> #PB_Any",
        "    Debug \"Gr\xF6\xDF\x65r: \" + Str(Ergebnis) ; Ausgabe",
        "  ElseIf Ergebnis = 0 : Ergebnis = Len(~\"Tab\\t\") : EndIf",
        "  !MOV eax, [p.v_Ergebnis]",
        "Sprung%d:",
        "  ProcedureReturn SendMessage_(hWnd, #WM_SETTEXT, 0, @\"%d\")",
        "EndProcedure",
    };
    std::string code;
    // About 48 bytes per line is reserved up front so the 100,000 appends rarely reallocate.
    code.reserve(static_cast<std::size_t>(kLines) * 48);
    // Each formatted template plus a number of up to five digits stays well below 256 bytes, so
    // snprintf never truncates a line here.
    char line[256];
    for (int i = 0; i < kLines; ++i) {
        std::snprintf(line, sizeof line, block[i % 10], i);
        code += line;
        code += "\r\n";
    }
    return code;
}

// The vector is taken by value so sorting leaves the caller's order alone; with 5 values index 2
// is the middle one, and with an even count the upper of the two middle values would be returned.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds to load the file and style the whole document with our viewer.
double TimeViewer(const std::string& path, long& styledBytes) {
    // The viewer is built before the timer starts, so only loading and styling are measured.
    viewer::CodeViewer viewer(viewer::DefaultEditorPrefs());
    QElapsedTimer timer;
    timer.start();
    viewer.loadFile(path);
    // Styling from 0 to -1 covers the whole document at once rather than only what a visible
    // window would request.
    viewer.SendScintilla(Sci::SCI_COLOURISE, 0, -1);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    // The position up to which text is styled is kept so main can check both editors styled the
    // same number of bytes.
    styledBytes = viewer.SendScintilla(Sci::SCI_GETENDSTYLED);
    return ms;
}

// The same with QScintilla's C++ lexer: read, convert to UTF-8, set, style.
double TimeCppLexer(const std::string& path, long& styledBytes) {
    QsciScintilla editor;
    QsciLexerCPP lexer;
    // Editor and lexer setup stay outside the timer, matching the viewer, whose construction is
    // also untimed.
    editor.setUtf8(true);
    editor.setLexer(&lexer);
    QElapsedTimer timer;
    timer.start();
    // Reading and converting the file are timed because the viewer's loadFile is timed as well.
    QFile file(text::DiskPath(path));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const std::string utf8 = text::AnsiToUtf8(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    editor.SendScintilla(Sci::SCI_SETTEXT, utf8.c_str());
    editor.SendScintilla(Sci::SCI_COLOURISE, 0, -1);
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    styledBytes = editor.SendScintilla(Sci::SCI_GETENDSTYLED);
    // The lexer is destroyed before the editor, being declared after it, so the editor is detached
    // from it first.
    editor.setLexer(nullptr);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    // Without a set platform the run uses offscreen rendering so it needs no display; an explicit
    // setting is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    QTemporaryDir dir;
    // The module is copied into the temporary folder, which then becomes the current directory, so
    // LoadHighlighter can find it by its bare name.
    const QString module = QStringLiteral(QH_DIST_DIR "/") + kModule;
    if (!dir.isValid() || !QFile::copy(module, dir.filePath(kModule))) {
        std::fprintf(stderr, "bench_viewer: cannot stage %s\n", qPrintable(module));
        return 1;
    }
    QDir::setCurrent(dir.path());
    if (!viewer::LoadHighlighter(kModule)) {
        std::fprintf(stderr, "bench_viewer: %s has no SyntaxHighlight\n", kModule);
        return 1;
    }
    const std::string code = GenerateCode();
    // The text is written as raw bytes, so the single-byte characters and CR LF line ends reach
    // the file unchanged.
    QFile file(dir.filePath("Gross.pb"));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(code.data(), static_cast<qint64>(code.size())) !=
            static_cast<qint64>(code.size())) {
        std::fprintf(stderr, "bench_viewer: cannot write the sample file\n");
        return 1;
    }
    file.close();

    std::vector<double> ours;
    std::vector<double> reference;
    long oursStyled = 0;
    long referenceStyled = 0;
    // Runs of the two editors alternate so that a slowdown during the benchmark affects both sides
    // alike.
    for (int run = 0; run < kRuns; ++run) {
        ours.push_back(TimeViewer("Gross.pb", oursStyled));
        reference.push_back(TimeCppLexer("Gross.pb", referenceStyled));
    }
    const double oursMs = Median(ours);
    const double referenceMs = Median(reference);
    std::printf("bench_viewer: %d lines, %zu bytes (ANSI), median of %d runs\n", kLines,
                code.size(), kRuns);
    // Unequal styled byte counts mean the two did not style the same amount of text, so the times
    // are not compared.
    if (oursStyled != referenceStyled) {
        std::fprintf(stderr, "bench_viewer: %ld bytes styled against %ld\n", oursStyled,
                     referenceStyled);
        return 1;
    }
    // Example: 400 ms against 600 ms gives a ratio of 0.67, which meets the at-most-0.8 aim.
    return bench::CheckAim("load and style", "viewer " + bench::Milliseconds(oursMs),
                           "QsciLexerCPP " + bench::Milliseconds(referenceMs), oursMs / referenceMs,
                           bench::Better::AtMost, kAim)
               ? 0
               : 1;
}
