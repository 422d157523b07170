// Command 19: the selected code opened in the editor.

#include "common/numbers/ProgramNumbers.h"
#include "common/platform/FileAssociation.h"
#include "common/platform/Platform.h"
#include "common/platform/Surroundings.h"
#include "common/text/AnsiText.h"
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
    if (platform::StartProgram(program, {argument}, programDir)) {
        return;
    }
    // The desktop's own way to start a program: its entry, with the file as the document.
    if (program.endsWith(QStringLiteral(".desktop"))) {
        platform::LaunchDesktopEntry(program, argument);
    }
}

}  // namespace ide
