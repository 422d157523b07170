// Command 19: the selected code opened in the editor.

#include "common/numbers/ProgramNumbers.h"
#include "common/platform/FileAssociation.h"
#include "common/platform/Platform.h"
#include "common/platform/Surroundings.h"
#include "common/text/AnsiText.h"
#include "common/ui/Dialogs.h"
#include "ide/Ide.h"
#include "library/LibraryPaths.h"
#include "library/LibraryTree.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <string>

namespace ide {
namespace {

// A PBPfad written in quotes, as a Windows command line would hold it, names the same program.
std::string unquotedProgram(std::string idePath) {
    if (idePath.starts_with('"')) {
        std::erase(idePath, '"');
    }
    return idePath;
}

// Names the editor that did not start and the command that chooses another.
void showNotStarted(const std::string& executable) {
    ui::MessageBox("Fehler",
                   text::Ansi("Der PureBasic-Editor ''") + executable +
                       text::Ansi("'' konnte nicht gestartet werden.\rWählen Sie den Editor bitte "
                                  "mit ''Pfad zum PureBasic-Editor ändern'' im Menü ''Code'' aus."),
                   ui::MessageIcon::Error, ui::MessageButtons::Ok);
}

}  // namespace

void OpenCodeInIde(const std::string& executable) {
    const std::optional<library::TreeCode> code = library::CurrentCode(numbers::kLibraryTree);
    if (!code) {
        return;
    }
    // A name that could address a file outside its category opens nothing.
    const std::optional<std::string> codeFile = library::CodeFilePath(code->category, code->title);
    if (!codeFile) {
        return;
    }
    QString programDir = platform::CurrentDir();
    if (!programDir.endsWith(QLatin1Char('/'))) {
        programDir += QLatin1Char('/');
    }
    const QString argument = programDir + text::DiskPath(*codeFile);
    const QString program = text::DiskPath(unquotedProgram(executable));
    // A desktop entry is never run itself: the desktop starts its program with the file.
    const bool started = program.endsWith(QStringLiteral(".desktop"))
                             ? platform::LaunchDesktopEntry(program, argument)
                             : platform::StartProgram(program, {argument}, programDir);
    if (!started) {
        showNotStarted(executable);
    }
}

}  // namespace ide
