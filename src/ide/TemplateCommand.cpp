// Command 11: the editor's templates file in the per-user folder receives every code of the
// library, after the user was asked to close the editor.

#include "TemplateExport.h"
#include "common/platform/Platform.h"
#include "common/text/AnsiText.h"
#include "common/ui/Dialogs.h"
#include "ide/Ide.h"
#include "library/LibraryPaths.h"

#include <QFileInfo>

#include <string>

namespace ide {
namespace {

// The title of both the question and the success message.
const char* const kTitle = "Bausteine in PureBasic hinzufügen";

// The per-user application-data folder with a trailing separator.
QString AppDataPath() {
    return platform::AppDataFolder() + QLatin1Char('/');
}

// The templates file lives in the PureBasic folder under the per-user application-data folder.
QString templatesFile() {
    return AppDataPath() + QStringLiteral("PureBasic/Templates.prefs");
}

// The temporary file lies in the same folder as Templates.prefs, and WriteTemplatesFile renames it
// over that file once it is complete.
QString tempFile() {
    return AppDataPath() + QStringLiteral("PureBasic/Templates.tmp");
}

// Only an existing regular file counts; a folder of that name does not.
bool CheckTemplatesFile() {
    return QFileInfo(templatesFile()).isFile();
}

void showError(const char* utf8Text) {
    ui::MessageBox("Fehler", text::Ansi(utf8Text), ui::MessageIcon::Error, ui::MessageButtons::Ok);
}

}  // namespace

// Checks that the templates file exists, asks Yes/No, then writes the file and reports the outcome
// in a message box. Nothing is touched unless Yes is answered.
void AddCodesToTemplates() {
    if (!CheckTemplatesFile()) {
        showError(
            "Die Datei ''Templates.prefs'' konnte im Anwendungsdaten-Verzeichnis nicht gefunden "
            "werden.");
        return;
    }
    const ui::Answer answer = ui::MessageBox(
        text::Ansi(kTitle),
        text::Ansi("Möchten Sie alle Codes in PureBasic hinzufügen?\rBitte beenden Sie die "
                   "Anwendung ''PureBasic'', bevor Sie mit diesem Vorgang fortsetzen."),
        ui::MessageIcon::Question, ui::MessageButtons::YesNo);
    if (answer != ui::Answer::Yes) {
        return;
    }
    // Both failures leave the old file as it was, which is what each error text tells the user.
    switch (
        WriteTemplatesFile(templatesFile(), tempFile(), text::DiskPath(library::kCodesFolder))) {
        case TemplatesResult::Written:
            ui::MessageBox(text::Ansi(kTitle),
                           text::Ansi("Alle Codes wurden in Purebasic erfolgreich hinzugefügt."),
                           ui::MessageIcon::Information, ui::MessageButtons::Ok);
            break;
        case TemplatesResult::OldFileUnreadable:
            showError(
                "Die Datei ''Templates.prefs'' konnte im Anwendungsdaten-Verzeichnis nicht "
                "gelesen werden.\rEs wurden keine Codes in PureBasic hinzugefügt.");
            break;
        case TemplatesResult::NewFileUnwritable:
            showError(
                "Die Datei ''Templates.prefs'' konnte im Anwendungsdaten-Verzeichnis nicht "
                "geschrieben werden.\rSie bleibt unverändert, es wurden keine Codes in PureBasic "
                "hinzugefügt.");
            break;
    }
}

}  // namespace ide
