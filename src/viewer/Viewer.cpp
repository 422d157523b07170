/*
 * Implements the control-number functions of the viewer API on top of CodeViewer widgets owned by
 * the UI layer. Each call looks up its widget again by number and does nothing when that number
 * holds no CodeViewer. One program-wide search-marks record ties a search text to a tree code.
 * MarkSearchHits sets the record, and ShowSelectedCode keeps it or forgets it as the main tree's
 * current code changes. Saving reads the bytes through the GUI thread, then writes the file from
 * the calling thread.
 */
#include "viewer/Viewer.h"

#include "CodeViewer.h"
#include "EditorPrefs.h"
#include "Highlighter.h"
#include "common/files/FileReplacement.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/ui/Controls.h"
#include "common/ui/Events.h"
#include "common/ui/Images.h"
#include "common/ui/Threads.h"
#include "library/LibraryPaths.h"
#include "library/LibraryTree.h"

#include <QApplication>
#include <QClipboard>

#include <optional>
#include <string>

namespace viewer {
namespace {

using numbers::kViewer;

// Null when the control is missing or its widget is not a CodeViewer, because dynamic_cast of a
// null or foreign widget gives null.
CodeViewer* viewerOf(int control) {
    return dynamic_cast<CodeViewer*>(ui::ControlWidget(control));
}

// The search text whose occurrences the main viewer marks while it shows one code.
struct SearchMarks {
    library::TreeCode code;
    std::string text;
};

// A function-local static created on first use. It is a single record for the whole program, not
// one per viewer.
std::optional<SearchMarks>& searchMarks() {
    static std::optional<SearchMarks> marks;
    return marks;
}

}  // namespace

// The highlighter is loaded before the widget is made, so a missing module fails without creating
// anything.
int CreateCodeViewer(int control, int x, int y, int w, int h, const std::string& libraryFile) {
    if (!LoadHighlighter(libraryFile)) {
        return 0;
    }
    QWidget* parent = ui::ParentForControl(control);
    if (parent == nullptr) {
        return 0;
    }
    // The prefs are read once here. Changes to the prefs file later reach only viewers created
    // afterwards.
    auto* viewer = new CodeViewer(ReadEditorPrefs(), parent);
    // Text changes and the copy key are reported as the layer reports those of its controls.
    const auto report = [control](ui::ControlEventType type) {
        ui::PostEvent({ui::EventKind::Control, control, ui::WindowOfControl(control), type});
    };
    // Using the viewer as the connection's context ends the connection when the widget is
    // destroyed.
    QObject::connect(viewer, &QsciScintilla::textChanged, viewer,
                     [report] { report(ui::ControlEventType::Change); });
    viewer->setCopyWithoutSelectionHandler([report] { report(ui::ControlEventType::Copy); });
    // The layer takes the widget even when it fails, and frees it then.
    return ui::AdoptControl(control, viewer, x, y, w, h, [viewer] { return viewer->ansiText(); })
               ? control
               : 0;
}

void SetViewerReadOnly(int control, bool on) {
    if (CodeViewer* viewer = viewerOf(control)) {
        viewer->setViewerReadOnly(on);
    }
}

void SetViewerText(int control, const std::string& ansiText) {
    if (CodeViewer* viewer = viewerOf(control)) {
        viewer->setAnsiText(ansiText);
    }
}

bool LoadViewerFile(int control, const std::string& ansiPath) {
    CodeViewer* viewer = viewerOf(control);
    return viewer != nullptr && viewer->loadFile(ansiPath);
}

int ViewerTextLength(int control) {
    const CodeViewer* viewer = viewerOf(control);
    return viewer != nullptr ? viewer->ansiLength() : 0;
}

// bytes stays empty when no viewer has the number, which gives false without touching the file.
bool SaveViewerText(int control, const QString& diskPath) {
    std::optional<std::string> bytes;
    // The upload worker saves the form's code; the widget is read on the GUI thread.
    ui::RunOnGuiThread([&] {
        if (const CodeViewer* viewer = viewerOf(control)) {
            bytes = viewer->fileBytes();
        }
    });
    if (!bytes) {
        return false;
    }
    // Open, write and commit run in order, and the first failure stops the chain.
    files::FileReplacement file(diskPath);
    return file.open() && file.write(*bytes) && file.commit();
}

TextMode ViewerTextMode(int control) {
    const CodeViewer* viewer = viewerOf(control);
    return viewer != nullptr ? viewer->textMode() : TextMode::EightBit;
}

void CopyViewerSelection(int control) {
    if (CodeViewer* viewer = viewerOf(control)) {
        viewer->copySelection();
    }
}

void SelectAllViewerText(int control) {
    if (CodeViewer* viewer = viewerOf(control)) {
        viewer->selectAllText();
    }
}

void DisableViewerPopup(int control) {
    if (CodeViewer* viewer = viewerOf(control)) {
        viewer->disablePopup();
    }
}

bool LoadViewerFont(int control, int font) {
    const CodeViewer* viewer = viewerOf(control);
    return viewer != nullptr && ui::LoadFont(font, viewer->fontName(), viewer->fontSize());
}

void ShowSelectedCode() {
    std::optional<SearchMarks>& marks = searchMarks();
    if (const std::optional<library::TreeCode> code = library::CurrentCode(numbers::kLibraryTree)) {
        // Loading and replacing text are ignored while the viewer is read-only, so it is unlocked
        // first and locked again at the end on every path.
        SetViewerReadOnly(kViewer, false);
        // The record applies only to the code it names. Showing any other code drops it, so coming
        // back to the first code later brings no marks.
        const bool marked = marks && marks->code == *code;
        if (!marked) {
            marks.reset();
        }
        // A name that could address a file outside its category shows nothing new.
        const auto codeFile = library::CodeFilePath(code->category, code->title);
        // Marks are applied only after a successful load. If the load fails, the old text stays
        // unmarked, but the record is kept.
        if (codeFile && LoadViewerFile(kViewer, *codeFile) && marked) {
            if (CodeViewer* viewer = viewerOf(kViewer)) {
                viewer->markHits(marks->text);
            }
        }
    } else {
        marks.reset();
        SetViewerReadOnly(kViewer, false);
        SetViewerText(kViewer, "");
    }
    SetViewerReadOnly(kViewer, true);
}

void MarkSearchHits(const library::TreeCode& code, const std::string& searchText) {
    searchMarks() = SearchMarks{code, searchText};
    // The code shown already is not shown anew, so it is marked at once.
    if (library::CurrentCode(numbers::kLibraryTree) == code) {
        if (CodeViewer* viewer = viewerOf(kViewer)) {
            viewer->markHits(searchText);
        }
    }
}

void GoToSearchHit(int control, bool forward) {
    if (CodeViewer* viewer = viewerOf(control)) {
        viewer->goToHit(forward);
    }
}

// Converts the viewer's TextRange values into start and length pairs. The result is empty when
// there is no viewer or no mark.
std::vector<std::pair<int, int>> SearchHitMarks(int control) {
    std::vector<std::pair<int, int>> marks;
    if (const CodeViewer* viewer = viewerOf(control)) {
        for (const TextRange& hit : viewer->hits()) {
            marks.emplace_back(hit.start, hit.length);
        }
    }
    return marks;
}

bool CopySelectedCode() {
    const std::optional<library::TreeCode> code = library::CurrentCode(numbers::kLibraryTree);
    if (!code) {
        return false;
    }
    const auto codeFile = library::CodeFilePath(code->category, code->title);
    // The file is read again rather than the viewer's text, so the clipboard gets the stored code
    // even if the viewer was edited.
    const std::optional<CodeFileText> file = codeFile ? ReadCodeFileText(*codeFile) : std::nullopt;
    if (!file) {
        return false;
    }
    // fromStdString reads the bytes as UTF-8, which matches what ReadCodeFileText produces in
    // either mode.
    QApplication::clipboard()->setText(QString::fromStdString(file->utf8));
    return true;
}

}  // namespace viewer
