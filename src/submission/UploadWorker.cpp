#include "UploadWorker.h"

#include "CloseFlags.h"
#include "Connection.h"
#include "RemoteName.h"
#include "SubmissionControls.h"
#include "common/platform/Platform.h"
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
};

void showMessage(const char* title, const char* utf8Text, ui::MessageIcon icon) {
    ui::MessageBox(title, text::Ansi(utf8Text), icon, ui::MessageButtons::Ok);
}

QString submissionFilePath() {
    return platform::TempFolder() + QStringLiteral("/qhort_sendcode.pb");
}

// -1 when there is no file.
long long fileSize(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

SubmissionEntries readEntries() {
    return {ui::GetText(kAuthorField), ui::GetText(kEmailField), ui::GetText(kTitleField),
            ui::GetText(kCategoryList)};
}

int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Shows the transfer's status until it has ended, and returns how it ended. The bar keeps its
// position within 0 and the size, so the percentage never passes 100 and is 0 while the status
// is still -1.
long long showProgress(const FtpClient& client, long long size) {
    long long status = client.status();
    do {
        ui::SetProgressValue(kProgressBar, clampToInt(status));
        const int position = ui::ProgressValue(kProgressBar);
        ui::SetText(kPercentLabel, std::to_string(ProgressPercent(position, size)) + " %");
        std::this_thread::sleep_for(kProgressPeriod);
        status = client.status();
    } while (status != FtpClient::kFinished && status != FtpClient::kFailed);
    return status;
}

// Writes and sends the submission and reports how it went; true when it was sent.
bool runUpload(const UploadJob& job) {
    const std::shared_ptr<FtpClient> client = StartNetwork();
    const QString path = submissionFilePath();
    // A submission that could not be written whole is not sent: neither half of it nor the file
    // an earlier submission left in its place.
    const bool written =
        viewer::SaveViewerText(kCodeEditor, path) && AppendTrailer(path, readEntries());
    const long long size = fileSize(path);
    if (!written || size < 0) {
        showMessage("Fehler", "Ihr Code konnte im Temp-Verzeichnis nicht erstellt werden.",
                    ui::MessageIcon::Error);
        return false;
    }
    ui::SetText(kSizeLabel, text::Ansi("Größe: ") + std::to_string(size) + " Bytes");
    ui::SetProgressRange(kProgressBar, 0, clampToInt(size));
    if (!client->open(job.server.host, job.server.port, job.server.user, job.server.password)) {
        showMessage("Fehler",
                    "Eine Verbindung zum FTP-Server konnte nicht hergestellt werden.\r"
                    "Versuchen Sie es später noch einmal.",
                    ui::MessageIcon::Error);
        return false;
    }
    client->sendFileAsync(path, RemoteFileName(job.localTime()));
    if (showProgress(*client, size) != FtpClient::kFailed) {
        showMessage("WinAPI-Code senden",
                    "Ihr Code wurde erfolgreich gesendet.\rVielen Dank für Ihre Mitarbeit.",
                    ui::MessageIcon::Information);
        return true;
    }
    showMessage("WinAPI-Code senden", "Der Vorgang wurde abgebrochen.", ui::MessageIcon::Warning);
    return false;
}

}  // namespace

void StartUploadWorker() {
    g_running = true;
    UploadJob job{SubmissionServer(), platform::CurrentSurroundings().localTime};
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
