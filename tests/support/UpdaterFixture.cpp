/*
 * Fixture for the updater Vedezorevavaze. SetUp replaces the program's end with a counter and
 * makes surroundings record started programs and report m_networkConnected. It also fills the
 * start options with short timeouts and a name of this process's own. installUpdater copies the
 * pictures, starts the Python HTTP server on m_root/Server and writes a configuration pointing at
 * it. Tests then publish files there, sign them with minisign keys, and start the updater. Events
 * are handled until the program has ended and the worker has finished. Free helpers build expected
 * index records, stamps and message boxes.
 */
#include "UpdaterFixture.h"

#include "ProgramEnd.h"
#include "UpdaterEventLoop.h"
#include "UpdaterStartup.h"
#include "UpdaterWindow.h"
#include "common/platform/Surroundings.h"
#include "common/text/AnsiText.h"
#include "common/ui/Application.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Events.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>

namespace updatertest {
namespace {

// The picture of an icon file at size x size, as the window shows a status icon.
QImage IconEntry(const QString& path, int size) {
    // Returns the first image whose width equals `size`, converted to ARGB32 so it compares pixel
    // by pixel with a shown pixmap. It returns an empty image when none matches.
    QImageReader reader(path);
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        const QImage image = reader.read();
        if (image.width() == size) {
            return image.convertToFormat(QImage::Format_ARGB32);
        }
    }
    return {};
}

}  // namespace

std::string Md5(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString();
}

QByteArray IndexRecord(const std::string& name, const std::string& fingerprint,
                       const std::string& size) {
    // Each record is three CRLF-ended lines: ("a.txt", "abc", "3") gives "a.txt\r\nabc\r\n3\r\n".
    return QByteArray::fromStdString(name + "\r\n" + fingerprint + "\r\n" + size + "\r\n");
}

QString Stamp(const std::string& folder, long long serial) {
    // ("x", 7) gives "Verzeichnis=x Serie=7".
    return QString::fromStdString("Verzeichnis=" + folder + " Serie=" + std::to_string(serial));
}

ui::testing::ShownMessage Message(const char* title, const char* utf8Text, ui::MessageIcon icon,
                                  ui::MessageButtons buttons, int owner) {
    return {title, text::Ansi(utf8Text), icon, buttons, owner};
}

ui::testing::ShownMessage UpdateQuestion(const std::string& sizeText) {
    // The size text sits between two fixed parts, with lines separated by "\r" as the program
    // writes them.
    return {"Vedezorevavaze",
            text::Ansi("Neue Version vorhanden.\rUpdate-Größe: ") + sizeText +
                text::Ansi("\rMöchten Sie diese Software jetzt aktualisieren?"),
            ui::MessageIcon::Question, ui::MessageButtons::YesNo, 0};
}

ui::testing::ShownMessage DownloadFailure(const std::string& name) {
    return {"Fehler", "Fehler beim Herunterladen der Datei: " + name, ui::MessageIcon::None,
            ui::MessageButtons::Ok, 0};
}

void UpdaterFixture::SetUp() {
    ProgramDirFixture::SetUp();
    ui::ResetAll();
    ui::testing::ScriptDialogs();
    // Ending the program only counts in m_ends, so a test can check how often the updater asked to
    // end.
    updater::SetProgramEnder([this] { ++m_ends; });
    platform::SetSurroundings({
        .startProgram =
            [this](const QString& program, const std::vector<QString>& arguments, const QString&) {
                // Every start is expected without arguments, and only the program path is kept.
                EXPECT_TRUE(arguments.empty());
                m_started.push_back(program);
                return true;
            },
        .networkConnected = [this] { return m_networkConnected; },
    });
    m_options.executableDir = m_programDir;
    // A name no other process on this machine has: a real Quellhort must not disturb the tests.
    m_options.quellhortProgram =
        "Quellhort-Test" + std::to_string(QCoreApplication::applicationPid());
    m_options.serverCheckMs = 2000;
    m_options.timeouts = {2000, 1000};
}

void UpdaterFixture::TearDown() {
    // The worker is finished first, while the UI and surroundings it may still use are in place.
    // The environment is restored last, by the base.
    finishRun();
    m_programs.clear();
    m_server.stop();
    ui::ResetAll();
    updater::SetProgramEnder({});
    platform::SetSurroundings({});
    ProgramDirFixture::TearDown();
}

void UpdaterFixture::installUpdater() {
    writeFile("Vedezorevavaze", "");
    ASSERT_TRUE(copyFromDist("Grafiken"));
    // A server a test already started, perhaps with flags, is kept.
    if (!m_server.port()) {
        startServer();
    }
    writeConfiguration(serverAddress());
}

void UpdaterFixture::writeConfiguration(const std::string& server, const std::string& folder,
                                        const std::string& signingKey) {
    std::string configuration = "[Konfiguration]\r\nSoftware = Quellhort\r\nServer = " + server +
                                "\r\nVerzeichnis = " + folder + "\r\n";
    // Without a key the configuration has no Signaturschluessel line at all.
    if (!signingKey.empty()) {
        configuration += "Signaturschluessel = " + signingKey + "\r\n";
    }
    writeFile("Konfiguration.ini", QByteArray::fromStdString(configuration));
}

std::string UpdaterFixture::makeSigningKey(const QString& name) {
    const QString publicKey = m_root + "/" + name + ".pub";
    testsupport::ChildProcess minisign;
    // -G makes a key pair without a password (-W), overwriting old files (-f), with the public and
    // secret keys beside the temporary root.
    EXPECT_TRUE(minisign.start(QStringLiteral("minisign"), {"-G", "-f", "-W", "-p", publicKey, "-s",
                                                            m_root + "/" + name + ".key"}));
    EXPECT_TRUE(minisign.waitForFinished(10000));
    EXPECT_EQ(minisign.exitCode(), 0) << minisign.output().toStdString();
    const QList<QByteArray> lines = testsupport::ReadBytes(publicKey).split('\n');
    // The public key file's second line holds the key itself, after its comment line. An empty
    // string results when the file has fewer lines.
    return lines.size() > 1 ? lines[1].trimmed().toStdString() : std::string();
}

void UpdaterFixture::sign(const QString& file, const QString& name, const QString& signature,
                          const QString& trustedComment, bool legacy) {
    // The signature of `file` goes to `signature`, carrying the given trusted comment; -l asks for
    // a legacy signature.
    QStringList arguments{"-S",      "-s", m_root + "/" + name + ".key",
                          "-m",      file, "-x",
                          signature, "-t", trustedComment};
    if (legacy) {
        arguments << "-l";
    }
    testsupport::ChildProcess minisign;
    ASSERT_TRUE(minisign.start(QStringLiteral("minisign"), arguments));
    ASSERT_TRUE(minisign.waitForFinished(10000));
    ASSERT_EQ(minisign.exitCode(), 0) << minisign.output().toStdString();
}

void UpdaterFixture::signServedIndex(const QString& name, const QString& trustedComment,
                                     bool legacy) {
    sign(served("Index.ini"), name, served("Index.ini.minisig"), trustedComment, legacy);
}

QString UpdaterFixture::served(const QString& relative) const {
    // Below the folder that startServer creates in the server's root.
    return m_root + "/Server/vedezorevavaze/quellhort/" + relative;
}

void UpdaterFixture::startServer(const QStringList& flags) {
    QDir().mkpath(m_root + "/Server/vedezorevavaze/quellhort");
    ASSERT_TRUE(m_server.start("updater/http_server.py",
                               QStringList{m_root + "/Server", m_root + "/requests.log"} + flags));
}

std::string UpdaterFixture::serverAddress() const {
    return "http://127.0.0.1:" + std::to_string(m_server.port());
}

void UpdaterFixture::publish(const QString& relative, const QByteArray& bytes) {
    testsupport::WriteBytes(served(relative), bytes);
}

QByteArray UpdaterFixture::requests() const {
    return testsupport::ReadBytes(m_root + "/requests.log");
}

QByteArray UpdaterFixture::request(const std::string& path) const {
    // The exact bytes of the GET the updater is expected to send, with the running server's port
    // in Host, for comparison with requests().
    return QByteArray::fromStdString(
        "GET " + path + " HTTP/1.1\r\nAccept: */*\r\nHost: 127.0.0.1:" +
        std::to_string(m_server.port()) + "\r\nConnection: close\r\n\r\n");
}

bool UpdaterFixture::startUpdater() {
    m_worker = updater::StartVedezorevavaze(m_options);
    return m_worker != nullptr;
}

bool UpdaterFixture::waitForEnd(int timeoutMs) {
    // Both must hold: the program has ended and the worker, if there is one, has finished.
    return handleEventsUntil(
        [this] { return updater::ProgramEnded() && (!m_worker || m_worker->finished()); },
        timeoutMs);
}

bool UpdaterFixture::handleEventsUntil(const std::function<bool()>& condition, int timeoutMs) {
    return ui::testing::WaitFor(
        [&condition] {
            // Each poll first handles every queued event, so the condition sees their effects.
            for (const ui::Event& event : ui::testing::TakeEvents()) {
                updater::HandleUpdaterEvent(event);
            }
            return condition();
        },
        timeoutMs);
}

bool UpdaterFixture::runUpdater(int timeoutMs) {
    // A failed start leaves m_worker null, and then waitForEnd waits only for the program's end.
    startUpdater();
    return waitForEnd(timeoutMs);
}

void UpdaterFixture::finishRun() {
    if (m_worker && !m_worker->finished()) {
        // A test that failed half-way: the worker stops at its next look at the program's end.
        if (!updater::ProgramEnded()) {
            updater::EndProgram();
        }
        // The 20 seconds leave the worker time to reach its next check of the program's end.
        EXPECT_TRUE(waitForEnd(20000));
    }
    m_worker.reset();
}

void UpdaterFixture::resetRun() {
    // The run in progress is awaited before the UI, dialogs, end counter and started list are set
    // back. The server and its files stay, so a test can run the updater again.
    EXPECT_TRUE(waitForEnd());
    finishRun();
    ui::ResetAll();
    ui::testing::ScriptDialogs();
    updater::SetProgramEnder([this] { ++m_ends; });
    m_ends = 0;
    m_started.clear();
}

std::string UpdaterFixture::stepIcons() const {
    const QString folder = m_programDir + "/Grafiken/";
    const QImage done = IconEntry(folder + "Erledigt.ico", 16);
    const QImage failed = IconEntry(folder + "Fehler.ico", 16);
    const QImage inProgress = IconEntry(folder + "Prozess.ico", 16);
    std::string icons;
    // Gives one character per step, in step order: "DDF" would begin with two done steps and a
    // failed one.
    for (int step = 1; step <= updater::kStepCount; ++step) {
        const auto* label =
            static_cast<const QLabel*>(ui::ControlWidget(updater::StepIconControl(step)));
        // A missing label or an empty pixmap gives '-'. A picture other than the three icons gives
        // '?'.
        const QImage shown = label != nullptr && !label->pixmap().isNull()
                                 ? label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32)
                                 : QImage();
        if (shown.isNull()) {
            icons += '-';
        } else if (shown == done) {
            icons += 'D';
        } else if (shown == failed) {
            icons += 'F';
        } else if (shown == inProgress) {
            icons += 'P';
        } else {
            icons += '?';
        }
    }
    return icons;
}

std::vector<ui::testing::ShownMessage> UpdaterFixture::messages() const {
    return ui::testing::ShownMessages();
}

void UpdaterFixture::runProgramNamed(const QString& name, double seconds, const QString& folder) {
    // An empty folder means the program directory.
    const QString where = folder.isEmpty() ? m_programDir : folder;
    const QString program = where + "/" + name;
    QDir().mkpath(where);
    // Removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(program);
    // A copy of /bin/sleep under the given name gives a running process with that name for
    // `seconds` seconds. It stays in m_programs until TearDown clears the list.
    QFile::copy("/bin/sleep", program);
    auto process = std::make_unique<testsupport::ChildProcess>();
    ASSERT_TRUE(process->start(program, {QString::number(seconds)}));
    m_programs.push_back(std::move(process));
}

}  // namespace updatertest
