#include "UploadWorker.h"

#include "CloseFlags.h"
#include "Connection.h"
#include "RemoteName.h"
#include "SubmissionControls.h"
#include "common/platform/PrivateTemp.h"
#include "common/platform/Surroundings.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "submission/SubmissionFile.h"
#include "viewer/Viewer.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace submission {
namespace {

constexpr std::chrono::milliseconds kProgressPeriod{100};

std::atomic<bool> g_running{false};

// What the worker is given at its start, so that it shares nothing with the GUI thread but the
// UI layer, the connection slot and the close flags.
struct UploadJob {
    UploadServer server;
    std::function<QDateTime()> localTime;
    std::shared_ptr<FtpClient> client;
};

void showMessage(const char* title, const char* utf8Text, ui::MessageIcon icon) {
    ui::MessageBox(title, text::Ansi(utf8Text), icon, ui::MessageButtons::Ok);
}

SubmissionEntries readEntries() {
    return {ui::GetText(kAuthorField), ui::GetText(kEmailField), ui::GetText(kTitleField),
            ui::GetText(kCategoryList)};
}

// In a folder of the user's own: under a fixed name in a shared folder, another user's file
// would block every submission and ours could be read by all.
std::optional<QString> submissionFilePath() {
    const std::optional<QString> folder = platform::PrivateTempFolder();
    if (!folder) {
        return std::nullopt;
    }
    return *folder + QStringLiteral("/qhort_sendcode.pb");
}

// Writes the code and the trailer into the private file; false unless it holds them whole.
bool writeSubmissionFile(const QString& path) {
    return platform::MakeFilePrivate(path) && viewer::SaveViewerText(kCodeEditor, path) &&
           AppendTrailer(path, readEntries());
}

// -1 when there is no file.
long long fileSize(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The bar's position for a transfer status: the bytes the server has taken, short of the last
// one until the server has confirmed the file, so that 100 % means stored; 0 before the data
// and after a failure.
int barPosition(long long status, long long size) {
    if (status == FtpClient::kFinished) {
        return clampToInt(size);
    }
    if (status < 0) {
        return 0;
    }
    return clampToInt(std::min(status, std::max(size - 1, 0LL)));
}

void showStatus(long long status, long long size) {
    ui::SetProgressValue(kProgressBar, barPosition(status, size));
    const int position = ui::ProgressValue(kProgressBar);
    ui::SetText(kPercentLabel, std::to_string(ProgressPercent(position, size)) + " %");
}

// Shows the transfer's status until it has ended, the end included, and returns how it ended.
long long showProgress(const FtpClient& client, long long size) {
    for (;;) {
        const long long status = client.status();
        showStatus(status, size);
        if (status == FtpClient::kFinished || status == FtpClient::kFailed) {
            return status;
        }
        std::this_thread::sleep_for(kProgressPeriod);
    }
}

void showAborted() {
    showMessage("WinAPI-Code senden", "Der Vorgang wurde abgebrochen.", ui::MessageIcon::Warning);
}

// Writes and sends the submission and reports how it went; true when it was sent. An abort
// request stops it at its next step.
bool runUpload(const UploadJob& job) {
    FtpClient& client = *job.client;
    const std::optional<QString> path = submissionFilePath();
    // A submission that could not be written whole is not sent: neither half of it nor the file
    // an earlier submission left in its place.
    const long long size = path && writeSubmissionFile(*path) ? fileSize(*path) : -1;
    if (size < 0) {
        showMessage("Fehler", "Ihr Code konnte im Temp-Verzeichnis nicht erstellt werden.",
                    ui::MessageIcon::Error);
        return false;
    }
    ui::SetText(kSizeLabel, text::Ansi("Größe: ") + std::to_string(size) + " Bytes");
    ui::SetProgressRange(kProgressBar, 0, clampToInt(size));
    if (client.abortRequested() ||
        !client.open(job.server.host, job.server.port, job.server.user, job.server.password)) {
        if (client.abortRequested()) {
            showAborted();
        } else {
            showMessage("Fehler",
                        "Eine Verbindung zum FTP-Server konnte nicht hergestellt werden.\r"
                        "Versuchen Sie es später noch einmal.",
                        ui::MessageIcon::Error);
        }
        return false;
    }
    client.sendFileAsync(*path, RemoteFileName(job.localTime()));
    if (showProgress(client, size) != FtpClient::kFinished) {
        showAborted();
        return false;
    }
    showMessage("WinAPI-Code senden",
                "Ihr Code wurde erfolgreich gesendet.\rVielen Dank für Ihre Mitarbeit.",
                ui::MessageIcon::Information);
    return true;
}

}  // namespace

void StartUploadWorker() {
    g_running = true;
    // The slot exists before the worker runs, so that an abort request is never lost; the one
    // an earlier upload left is forgotten.
    const std::shared_ptr<FtpClient> client = StartNetwork();
    client->clearAbort();
    UploadJob job{SubmissionServer(), platform::CurrentSurroundings().localTime, client};
    try {
        std::thread([job = std::move(job)] {
            const bool sent = runUpload(job);
            SetCloseProgressFlag();
            if (sent) {
                SetCloseFormFlag();
            }
            // Cleared last: whoever waits for the worker's end finds its flags set.
            g_running = false;
        }).detach();
    } catch (const std::system_error&) {
        // Without a worker nothing would ever close the progress window.
        g_running = false;
        SetCloseProgressFlag();
    }
}

void AbortUpload() {
    if (const std::shared_ptr<FtpClient> client = ConnectionSlot()) {
        client->abort();
    }
}

bool IsUploadRunning() {
    return g_running;
}

int ProgressPercent(int position, long long size) {
    if (size <= 0) {
        return 0;
    }
    return static_cast<int>(static_cast<long long>(position) * 100 / size);
}

}  // namespace submission
