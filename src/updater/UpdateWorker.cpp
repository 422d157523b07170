#include "UpdateWorker.h"

#include "Download.h"
#include "IndexDownload.h"
#include "ProgramEnd.h"
#include "ProgramFiles.h"
#include "QuellhortProcess.h"
#include "SizeText.h"
#include "UpdatePasses.h"
#include "UpdaterMessages.h"
#include "UpdaterWindow.h"
#include "common/files/FileReplacement.h"
#include "common/platform/Platform.h"
#include "common/platform/Surroundings.h"
#include "common/text/AnsiText.h"
#include "common/ui/Threads.h"
#include "updater/Safekeeping.h"
#include "updater/UserFiles.h"

#include <QDir>

namespace updater {
namespace {

// The server notice's answer is a line or two; more is not kept.
constexpr std::size_t kMaxNoticeBytes = 64 * 1024;

void advance(int doneStep) {
    SetStepState(doneStep, StepState::Done);
    SetStepState(doneStep + 1, StepState::InProgress);
}

// The end after a failure. With `bringBack` (the updater was started by Quellhort, which ended
// for the update) Quellhort is started again, so that a failed update does not leave the user
// without the program.
void endAfterFailure(bool bringBack) {
    if (ProgramEnded()) {
        return;  // ended by a close request meanwhile, which asked about Quellhort itself
    }
    if (bringBack) {
        StartQuellhort();
    }
    EndProgram();
}

// An ended program shows nothing more; only tests, which end it without ending the process, see
// the worker go on after that.
void fail(int step, const char* utf8Text, bool bringBack) {
    if (ProgramEnded()) {
        return;
    }
    SetStepState(step, StepState::Failed);
    AskFromWorker("Fehler", text::Ansi(utf8Text), ui::MessageIcon::Error, ui::MessageButtons::Ok);
    endAfterFailure(bringBack);
}

// Told after the update's own closing message, so that the user learns where their versions are.
void tellKeptFiles(const Safekeeping* safekeeping) {
    if (safekeeping == nullptr || safekeeping->count() == 0 || ProgramEnded()) {
        return;
    }
    const std::string folder = text::FromQString(QDir::toNativeSeparators(
        QDir(platform::CurrentDir()).absoluteFilePath(text::DiskPath(safekeeping->folder()))));
    const std::string message =
        safekeeping->count() == 1
            ? text::Ansi(
                  "1 von Ihnen geänderte Datei wurde vor dem Aktualisieren gesichert.\r"
                  "Die Sicherung liegt im Ordner:\r")
            : std::to_string(safekeeping->count()) +
                  text::Ansi(
                      " von Ihnen geänderte Dateien wurden vor dem Aktualisieren "
                      "gesichert.\rDie Sicherungen liegen im Ordner:\r");
    AskFromWorker("Vedezorevavaze", message + folder, ui::MessageIcon::Information,
                  ui::MessageButtons::Ok);
}

void offerStart(const char* utf8Text, ui::MessageIcon icon,
                const Safekeeping* safekeeping = nullptr) {
    if (ProgramEnded()) {
        return;
    }
    const ui::Answer answer =
        AskFromWorker("Vedezorevavaze", text::Ansi(utf8Text), icon, ui::MessageButtons::YesNo);
    if (ProgramEnded()) {
        return;
    }
    tellKeptFiles(safekeeping);
    if (answer == ui::Answer::Yes) {
        StartQuellhort();
    }
    EndProgram();
}

// The network status is asked on the GUI thread, where the system keeps it.
bool networkConnected() {
    bool connected = true;
    ui::RunOnGuiThread([&connected] { connected = platform::IsNetworkConnected(); });
    return connected;
}

// The server learns of the update; its answer is kept where it always was and used no further,
// so a server that stalls it holds the update no longer than options.noticeMs.
void sendServerNotice(const std::string& base, const UpdaterOptions& options) {
    HttpTimeouts timeouts = options.timeouts;
    timeouts.totalMs = options.noticeMs;
    if (const std::optional<std::string> notice =
            DownloadBytes(base + "/update.php", kMaxNoticeBytes, timeouts, ProgramEnded)) {
        files::ReplaceFile(platform::TempFolder() + "/qhx.tmp", *notice);
    }
}

}  // namespace

void RunUpdate(const Configuration& configuration, const UpdaterOptions& options) {
    SetStepState(1, StepState::InProgress);
    if (StillRunningAfterGrace(options.quellhortProgram, options.quellhortGraceMs)) {
        // Not started again: the Quellhort that holds the update still runs.
        fail(1,
             "Es wurde festgestellt, dass die Anwendung ''Quellhort'' noch läuft.\r"
             "Bitte beenden Sie diese Anwendung.",
             false);
        return;
    }
    advance(1);
    if (!networkConnected()) {
        fail(2, "Fehler beim Überprüfen der Internetverbindung.", options.startedByQuellhort);
        return;
    }
    advance(2);
    if (!CanConnect(configuration.server, options.serverCheckMs)) {
        fail(3, "Fehler beim Überprüfen des Servers.", options.startedByQuellhort);
        return;
    }
    advance(3);

    // What the last update installed, read before the server's index takes its place.
    IndexedLibrary installed = ReadIndexedLibrary(text::DiskPath(kIndexFile));
    const std::string base = configuration.updateAddress();
    sendServerNotice(base, options);
    if (!ReceiveIndex(configuration, options.timeouts)) {
        fail(4, "Fehler beim Downloaden der Index-Datei.", options.startedByQuellhort);
        return;
    }
    const QString index = text::DiskPath(kIndexFile);
    advance(4);

    const UserFiles userFiles(std::move(installed), ReadIndexedLibrary(index));
    const Changes changes = CountChanges(index, userFiles);
    if (ProgramEnded()) {
        return;
    }
    if (changes.total == 0) {
        // The sizes decide, not the count: changed files of size 0 alone are no new version.
        offerStart("Keine neue Version vorhanden.\rMöchten Sie die Software jetzt wieder starten?",
                   ui::MessageIcon::Information);
        return;
    }
    const std::string question = text::Ansi("Neue Version vorhanden.\rUpdate-Größe: ") +
                                 SizeText(changes.total) +
                                 text::Ansi("\rMöchten Sie diese Software jetzt aktualisieren?");
    if (AskFromWorker("Vedezorevavaze", question, ui::MessageIcon::Question,
                      ui::MessageButtons::YesNo) != ui::Answer::Yes) {
        offerStart("Möchten Sie die Software jetzt wieder starten?", ui::MessageIcon::Information);
        return;
    }
    advance(5);

    Safekeeping safekeeping(platform::LocalTime());
    const DownloadOutcome outcome =
        DownloadChanges(index, changes, base, options.timeouts, userFiles, safekeeping);
    if (ProgramEnded()) {
        return;
    }
    if (!outcome.complete) {
        // Step 6 keeps its in-progress icon; the files replaced so far stay replaced.
        AskFromWorker("Fehler",
                      (outcome.notKeptAside ? "Fehler beim Sichern der Datei: "
                                            : "Fehler beim Herunterladen der Datei: ") +
                          outcome.failedName,
                      ui::MessageIcon::None, ui::MessageButtons::Ok);
        tellKeptFiles(&safekeeping);
        endAfterFailure(options.startedByQuellhort);
        return;
    }
    SetStepState(6, StepState::Done);
    offerStart(
        "Die Software wurde erfolgreich aktualisiert.\r"
        "Möchten Sie die aktualisierte Software jetzt starten?",
        ui::MessageIcon::Question, &safekeeping);
}

UpdateWorker::UpdateWorker(Configuration configuration, UpdaterOptions options)
    : m_configuration(std::move(configuration)), m_options(std::move(options)) {}

UpdateWorker::~UpdateWorker() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void UpdateWorker::start() {
    m_thread = std::thread([this] {
        RunUpdate(m_configuration, m_options);
        m_finished = true;
    });
}

}  // namespace updater
