/*
 * Carries out the shell's own commands: handing over to the updater, the about box, copying a
 * whole code and the shutdown after the loop. StartUpdater and Shutdown work together through
 * State().runEnd. AtOnce makes RunQuellhort skip Shutdown entirely, and ShutdownAndRestart makes
 * Shutdown start the executable again after saving.
 */
#include "Commands.h"

#include "MainWindow.h"
#include "ShellState.h"
#include "common/numbers/ProductVersion.h"
#include "common/numbers/ProgramArguments.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/platform/Platform.h"
#include "common/platform/Surroundings.h"
#include "common/text/AnsiText.h"
#include "common/ui/Application.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Menus.h"
#include "shell/Settings.h"
#include "viewer/Viewer.h"

#include <QDir>

namespace shell {

void StartUpdater() {
    const ui::Answer answer = ui::MessageBox(
        "Vedezorevavaze",
        text::Ansi("Um die Software aktualisieren zu können, muss die Software vorher beendet "
                   "werden.\rMöchten Sie diese Software jetzt beenden und aktualisieren?"),
        ui::MessageIcon::Question, ui::MessageButtons::YesNo);
    // Any answer but Yes leaves the run unchanged.
    if (answer != ui::Answer::Yes) {
        return;
    }
    // Told that Quellhort ended for it, the updater starts it again should the update fail.
    platform::StartProgram(QDir::current().absoluteFilePath(QStringLiteral("Vedezorevavaze")),
                           {QString::fromLatin1(numbers::kStartedByQuellhort)},
                           QDir::currentPath());
    // This is set even when StartProgram fails, because its result is not checked. The loop then
    // ends and the settings save in Shutdown is skipped.
    State().runEnd = RunEnd::AtOnce;
}

void ShowAbout() {
    const std::string text = std::string(numbers::kProductName) + " " + numbers::kVersion +
                             text::Ansi(
                                 "\rEine Bibliothek kurzer PureBasic-Codes zur Windows-API.\r\r"
                                 "Hersteller: Velmora Software\r"
                                 "Webseite: https://www.velmora.example/quellhort\r"
                                 "E-Mail: quellhort@velmora.example\r\r"
                                 "Symbole: eigene Zeichnungen des Quellhort-Teams");
    ui::MessageBox("Informationen", text, ui::MessageIcon::Information, ui::MessageButtons::Ok);
}

void CopyWholeCode() {
    constexpr int kNoticeMilliseconds = 3000;
    // The notice appears only when the viewer reports that a code was copied.
    if (viewer::CopySelectedCode()) {
        ui::ShowStatusMessage(numbers::kMainWindow, "Code kopiert", kNoticeMilliseconds);
    }
}

void Shutdown() {
    // The settings are saved before the restart is launched, so the new instance can read the
    // values just written.
    SaveSettings(CurrentSettings(), MainWindowSnapshotNow());
    if (State().runEnd == RunEnd::ShutdownAndRestart) {
        platform::StartProgram(platform::ExecutablePath(), {}, QString());
    }
    ui::ResetAll();
}

}  // namespace shell
