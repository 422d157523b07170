#include "viewer/Viewer.h"

#include "CodeViewer.h"
#include "EditorPrefs.h"
#include "Highlighter.h"
#include "common/files/FileReplacement.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/ui/Controls.h"
#include "common/ui/Events.h"
#include "common/ui/Threads.h"
#include "library/LibraryPaths.h"
#include "library/LibraryTree.h"

#include <optional>
#include <string>

namespace viewer {
namespace {

using numbers::kViewer;

CodeViewer* viewerOf(int control) {
    return dynamic_cast<CodeViewer*>(ui::ControlWidget(control));
}

}  // namespace

int CreateCodeViewer(int control, int x, int y, int w, int h, const std::string& libraryFile) {
    if (!LoadHighlighter(libraryFile)) {
        return 0;
    }
    QWidget* parent = ui::ParentForControl(control);
    if (parent == nullptr) {
        return 0;
    }
    auto* viewer = new CodeViewer(ReadEditorPrefs(), parent);
    // Text changes are reported as the layer reports those of its own fields.
    QObject::connect(viewer, &QsciScintilla::textChanged, viewer, [control] {
        ui::PostEvent({ui::EventKind::Control, control, ui::WindowOfControl(control),
                       ui::ControlEventType::Change});
    });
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

void ShowSelectedCode() {
    if (const std::optional<library::TreeCode> code = library::CurrentCode(numbers::kLibraryTree)) {
        SetViewerReadOnly(kViewer, false);
        // A name that could address a file outside its category shows nothing new.
        if (const auto codeFile = library::CodeFilePath(code->category, code->title)) {
            LoadViewerFile(kViewer, *codeFile);
        }
    } else {
        SetViewerReadOnly(kViewer, false);
        SetViewerText(kViewer, "");
    }
    SetViewerReadOnly(kViewer, true);
}

}  // namespace viewer
