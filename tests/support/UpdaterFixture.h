#pragma once
// Vedezorevavaze run inside the test's process on a program directory of its own: the dialogs
// scripted, its end and the programs it starts recorded instead of done, an update server of
// ours on 127.0.0.1 that serves a folder of the test and records every request.

#include "ChildProcess.h"
#include "ProgramDirFixture.h"
#include "ServerProcess.h"
#include "ShownMessagePrinting.h"
#include "UpdateWorker.h"
#include "UpdaterOptions.h"
#include "common/ui/Dialogs.h"
#include "common/ui/TestDriver.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace updatertest {

// The server's update folder for the configured folder "quellhort", as the updater asks for it.
inline const std::string kServedFolder = "/vedezorevavaze/quellhort/";

class UpdaterFixture : public testsupport::ProgramDirFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program file, the pictures and a configuration naming the test server's address.
    void installUpdater();
    // Konfiguration.ini with these values (ANSI text), and a "Signaturschluessel" when
    // `signingKey` is not empty.
    void writeConfiguration(const std::string& server, const std::string& folder = "quellhort",
                            const std::string& signingKey = {});
    // Starts the update server on m_root/Server (again, if it runs).
    void startServer(const QStringList& flags = {});
    std::string serverAddress() const;
    // A file of the server's update folder vedezorevavaze/quellhort/.
    void publish(const QString& relative, const QByteArray& bytes);
    // Every request the server has read, byte for byte, in order.
    QByteArray requests() const;
    // The request the updater sends for a path of the server.
    QByteArray request(const std::string& path) const;

    // Makes a minisign key pair `name` without password in the test's folder; returns the line
    // of its public key that Konfiguration.ini holds.
    std::string makeSigningKey(const QString& name);
    // Signs `file` (absolute) with key `name` into `signature`, with that trusted comment, by
    // the real minisign; the legacy form signs the data itself instead of its hash.
    void sign(const QString& file, const QString& name, const QString& signature,
              const QString& trustedComment, bool legacy = false);
    // Signs the served index with key `name` into the served Index.ini.minisig.
    void signServedIndex(const QString& name, const QString& trustedComment, bool legacy = false);
    // The path of a file of the server's update folder.
    QString served(const QString& relative) const;

    // Runs start-up and worker and handles the window's events until the program has ended and
    // the worker is through. False when that takes longer than the deadline.
    bool runUpdater(int timeoutMs = 15000);
    // Runs the start-up and starts the worker; false when the program ended at start.
    bool startUpdater();
    bool waitForEnd(int timeoutMs = 15000);
    // Handles the window's events as the program's loop does until `condition` holds; false when
    // it does not within the deadline.
    bool handleEventsUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
    // Waits for a run to end and forgets it, so that the same test can run the updater again.
    void resetRun();
    // Ends a run that is still going and waits for its worker.
    void finishRun();

    // The status icons of the six steps: "-" none, "P" in progress, "D" done, "F" failed.
    std::string stepIcons() const;
    std::vector<ui::testing::ShownMessage> messages() const;

    // Runs a program whose file is `name` (a copy of sleep) in `folder` (the program directory
    // when empty) for `seconds`.
    void runProgramNamed(const QString& name, double seconds, const QString& folder = {});

    updater::UpdaterOptions m_options;
    bool m_networkConnected = true;  // what the surroundings report
    int m_ends = 0;
    std::vector<QString> m_started;  // the programs started, with their full paths
    std::unique_ptr<updater::UpdateWorker> m_worker;
    testsupport::ServerProcess m_server;
    std::vector<std::unique_ptr<testsupport::ChildProcess>> m_programs;
};

// MD5 in lower-case hexadecimal, as the index gives fingerprints.
std::string Md5(const QByteArray& bytes);
// One record of an index file, each line ended by CR LF.
QByteArray IndexRecord(const std::string& name, const std::string& fingerprint,
                       const std::string& size);
// The trusted comment veroeffentlichen gives a signed index for the folder at `serial`.
QString Stamp(const std::string& folder, long long serial);
// A message box as the updater shows it; `utf8Text` with "\r" between lines.
ui::testing::ShownMessage Message(const char* title, const char* utf8Text, ui::MessageIcon icon,
                                  ui::MessageButtons buttons, int owner = 0);
// The question before an update of `sizeText`, and the failure of one file's download.
ui::testing::ShownMessage UpdateQuestion(const std::string& sizeText);
ui::testing::ShownMessage DownloadFailure(const std::string& name);

}  // namespace updatertest
