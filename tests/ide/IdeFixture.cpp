/*
 * Builds a small on-disk library whose category and code names hold blanks and umlauts, then
 * starts or restarts the program over a chosen settings file and reads PBPfad back. writeLibrary
 * goes before a start so the tree has items to show. Each start and restart is followed by
 * settle(). idePath reads the running program's settings, while savedIdePath loads the file, which
 * only holds a new value after a shutdown has written it.
 */
#include "IdeFixture.h"

#include "Commands.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/text/AnsiText.h"
#include "common/ui/Application.h"
#include "shell/Settings.h"

#include <QDir>

namespace testsupport {

void IdeFixture::writeLibrary() {
    writeLibraryFile("Einstellungen/Kategorien.ini", Ansi("Fenster und Dialoge\r\nLeer\r\n"));
    writeLibraryFile("Einstellungen/Fenster und Dialoge.ini",
                     Ansi("Größe ändern\r\nZentrieren\r\n"));
    writeLibraryFile("Einstellungen/Leer.ini", "");
    writeLibraryFile(QString::fromUtf8("Codes/Fenster und Dialoge/Größe ändern.pb"),
                     "ResizeWindow(0, 10, 10, 200, 100)\r\n");
    writeLibraryFile("Codes/Fenster und Dialoge/Zentrieren.pb", "; zentrieren\r\n");
    QDir().mkpath(path("Codes/Leer"));
}

void IdeFixture::startWithSettings(const QByteArray& settings) {
    installProgram();
    // An empty array leaves the settings file unwritten.
    if (!settings.isEmpty()) {
        writeSettings(settings);
    }
    ASSERT_TRUE(start());
    settle();
}

void IdeFixture::startWithIdePath(const std::string& idePath) {
    // The settings file is ANSI text.
    startWithSettings(QByteArray("[Einstellungen]\r\nPBPfad = ") +
                      QByteArray(idePath.data(), static_cast<qsizetype>(idePath.size())) + "\r\n");
}

void IdeFixture::restart() {
    // Shutdown runs first so the settings reach the file before the UI state is reset and the
    // program starts again.
    shell::Shutdown();
    ui::ResetAll();
    ASSERT_TRUE(start());
    settle();
}

void IdeFixture::selectTreeItem(int item) {
    ui::testing::SelectTreeItem(numbers::kLibraryTree, item);
    settle();
}

QString IdeFixture::umlautCodeFile() const {
    return path(QString::fromUtf8("Codes/Fenster und Dialoge/Größe ändern.pb"));
}

namespace {

// PBPfad as the settings file writes it.
std::string fileForm(const shell::IdePath& path) {
    // Maps each choice back to the file's text: NotConfigured becomes "", Declined becomes "0",
    // and Executable becomes its stored path.
    switch (path.choice) {
        case shell::IdeChoice::NotConfigured:
            return "";
        case shell::IdeChoice::Declined:
            return "0";
        case shell::IdeChoice::Executable:
            break;
    }
    return path.executable;
}

}  // namespace

std::string IdeFixture::idePath() {
    return fileForm(shell::CurrentSettings().idePath);
}

std::string IdeFixture::savedIdePath() const {
    shell::SettingsRecord saved;
    shell::LoadSettings(saved);
    return fileForm(saved.idePath);
}

}  // namespace testsupport
