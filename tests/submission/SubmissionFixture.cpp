/*
 * Sets up and drives the submission tests. SetUp gives each test a server folder below its root,
 * points the submission at a loopback port where nothing listens, and fixes the clock. TearDown
 * aborts any upload and waits for the worker before it stops the server. Tests start a real or
 * scripted FTP server, which moves the submission to that server's port, then drive the form's
 * widgets. Most waits settle the loop on each turn; sendUntilMessage serves only Qt's events.
 * Results are read back from the server folder and the program's Temp folder, and free helpers
 * build the expected message boxes and codes of exact lengths.
 */
#include "SubmissionFixture.h"

#include "Connection.h"
#include "SubmissionControls.h"
#include "UploadWorker.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/platform/Surroundings.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Windows.h"
#include "submission/Submission.h"
#include "viewer/Viewer.h"

#include <Qsci/qsciscintilla.h>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace submissiontest {
namespace {

using namespace submission;

// A loopback port that was free a moment ago; nothing is left listening on it.
int closedLoopbackPort() {
    // Binding to port 0 lets the kernel pick a free loopback port, and getsockname then reports
    // which port it chose.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    // The socket is closed without ever listening, so connections to this port are refused. The
    // result is 0 when bind or getsockname failed, and pointAtClosedPort asserts against that.
    return port;
}

}  // namespace

// The text is converted to the 8-bit form that the recorded messages hold. The box always has only
// OK and is owned by the progress window, since upload results appear over it.
ui::testing::ShownMessage UploadMessage(const char* title, const char* utf8Text,
                                        ui::MessageIcon icon) {
    return {title, text::Ansi(utf8Text), icon, ui::MessageButtons::Ok, kProgressWindow};
}

// This box is owned by the form window rather than the progress window, because the length check
// refuses the code before any progress window opens.
ui::testing::ShownMessage TooLongCodeMessage() {
    return {"Fehler",
            text::Ansi("Die Anzahl der Zeichen wurde überschritten.\rSie können nur maximal "
                       "51.200 Zeichen eingeben."),
            ui::MessageIcon::Warning, ui::MessageButtons::Ok, kFormWindow};
}

// Each line is 38 bytes, counting CR LF. For a length of 100, two lines make 76, a third would
// make 114, so 24 'x' fill the rest. The strict < means a line that would exactly fill the length
// is replaced by x's, so the result never ends in a line break unless length is 0.
std::string CodeOfLength(std::size_t length) {
    const std::string line = text::Ansi("MessageRequester(\"Grüße\", \"€ „x“ •\")") + "\r\n";
    std::string code;
    while (code.size() + line.size() < length) {
        code += line;
    }
    code.append(length - code.size(), 'x');
    return code;
}

// The size is given explicitly, so embedded NUL bytes are kept instead of ending the array.
QByteArray Bytes(const std::string& ansi) {
    return QByteArray(ansi.data(), static_cast<qsizetype>(ansi.size()));
}

void SubmissionFixture::SetUp() {
    LibraryWindowFixture::SetUp();
    m_serverDir = m_root + "/server";
    QDir().mkpath(m_serverDir);
    // No test may reach the real submission server.
    pointAtClosedPort();
    // A fixed clock fixes the name of the stored file, so tests can look for kRemoteName.
    setUploadTime(kUploadTime);
}

void SubmissionFixture::TearDown() {
    // A test that failed half-way must not leave its worker to the next one.
    AbortUpload();
    // The wait allows up to 30 seconds. The server is stopped only after the worker has ended, so
    // an upload is not left talking to a server that is gone.
    EXPECT_TRUE(ui::testing::WaitFor([] { return !IsUploadRunning(); }, 30000));
    m_server.stop();
    LibraryWindowFixture::TearDown();
}

void SubmissionFixture::startWithCategoryIndex(const std::string& indexBytes) {
    writeLibraryFile("Einstellungen/Kategorien.ini", indexBytes);
    startQuellhort(false);
}

void SubmissionFixture::startRealServer(int bytesPerSecond) {
    const UploadServer server = SubmissionServer();
    QStringList arguments = {m_serverDir, QString::fromStdString(server.user),
                             QString::fromStdString(server.password)};
    if (bytesPerSecond > 0) {
        arguments.append(QString::number(bytesPerSecond));
    }
    ASSERT_TRUE(m_server.start("submission/ftp_server.py", arguments));
    SetSubmissionServerForTests("127.0.0.1", m_server.port());
}

// The previous server's log and received data are removed first, so serverHas and storedFile only
// see what this scripted server writes.
void SubmissionFixture::startScriptedServer(const char* behaviour) {
    QFile::remove(m_serverDir + "/commands.log");
    QFile::remove(m_serverDir + "/received.bin");
    ASSERT_TRUE(m_server.start("submission/scripted_ftp_server.py",
                               {QString::fromLatin1(behaviour), m_serverDir}));
    SetSubmissionServerForTests("127.0.0.1", m_server.port());
}

void SubmissionFixture::setUploadTime(const QDateTime& time) {
    // Only the local-time source is replaced and the rest of the surroundings are kept. The lambda
    // holds the time by value, so every call returns the same instant.
    platform::Surroundings surroundings = platform::CurrentSurroundings();
    surroundings.localTime = [time] { return time; };
    platform::SetSurroundings(std::move(surroundings));
}

void SubmissionFixture::pointAtClosedPort() {
    const int port = closedLoopbackPort();
    ASSERT_NE(port, 0);
    SetSubmissionServerForTests("127.0.0.1", port);
}

void SubmissionFixture::openForm() {
    command(numbers::kCmdSubmitCode);
    ASSERT_TRUE(ui::WindowExists(kFormWindow));
}

void SubmissionFixture::fillForm(const FormEntries& entries, const std::string& code) {
    type(kAuthorField, entries.author);
    type(kEmailField, entries.email);
    type(kTitleField, entries.title);
    // settle handles the resulting events, so Senden's enabled state is up to date before the
    // caller checks it.
    viewer::SetViewerText(kCodeEditor, code);
    settle();
}

void SubmissionFixture::typeUnicode(int control, const std::string& utf8) {
    ui::testing::TypeUnicodeText(control, utf8);
    settle();
}

void SubmissionFixture::pasteText(int control, const std::string& utf8) {
    ui::testing::PasteText(control, utf8);
    settle();
}

// This reads the widget's Unicode text, unlike ui::GetText, which gives the 8-bit text. A control
// that is neither a line edit nor a QScintilla editor fails the test and yields an empty string.
std::string SubmissionFixture::shownText(int control) {
    QWidget* widget = ui::ControlWidget(control);
    if (const auto* field = qobject_cast<QLineEdit*>(widget)) {
        return field->text().toStdString();
    }
    if (const auto* editor = qobject_cast<QsciScintilla*>(widget)) {
        return editor->text().toStdString();
    }
    ADD_FAILURE() << "no field or editor: " << control;
    return {};
}

void SubmissionFixture::sendAndWait(const std::function<void()>& watch) {
    click(kSendButton);
    // Each turn goes through waitUntil and so settles, which serves the worker's window requests.
    // The wait ends only once the worker has ended and the progress window is gone. Capturing by
    // reference is fine because the wait finishes inside this call.
    ASSERT_TRUE(waitUntil([&] {
        if (watch) {
            watch();
        }
        return !IsUploadRunning() && !ui::WindowExists(kProgressWindow);
    }));
}

void SubmissionFixture::sendUntilMessage(const std::function<void()>& watch) {
    click(kSendButton);
    // Only Qt's events: the worker's calls are served, the loop's own events wait.
    ASSERT_TRUE(ui::testing::WaitFor(
        [&] {
            if (watch) {
                watch();
            }
            // The wait stops at the first message box, within 20 seconds, while the progress
            // window still stands, so callers can read its final labels.
            return !ui::testing::ShownMessages().empty();
        },
        20000));
}

void SubmissionFixture::finishUpload() {
    ASSERT_TRUE(waitUntil([] { return !IsUploadRunning() && !ui::WindowExists(kProgressWindow); }));
}

bool SubmissionFixture::waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    return ui::testing::WaitFor(
        [&] {
            // settle runs before every check, so the condition sees the state after the loop's own
            // events have been handled.
            settle();
            return condition();
        },
        timeoutMs);
}

QByteArray SubmissionFixture::storedFile(const QString& name) const {
    return testsupport::ReadBytes(m_serverDir + "/" + name);
}

bool SubmissionFixture::serverHas(const QString& name) const {
    return QFileInfo::exists(m_serverDir + "/" + name);
}

QByteArray SubmissionFixture::submissionFile() const {
    // This is the Temp folder below the test root. Tests that point the temporary folder elsewhere
    // read the file from its path there.
    return testsupport::ReadBytes(m_root + "/Temp/qhort_sendcode.pb");
}

std::vector<std::string> SubmissionFixture::formState() const {
    // The order matches the vectors the tests compare against: author, e-mail, title, category,
    // code, all as 8-bit text.
    return {ui::GetText(kAuthorField), ui::GetText(kEmailField), ui::GetText(kTitleField),
            ui::GetText(kCategoryList), ui::GetText(kCodeEditor)};
}

void SubmissionFixture::expectMessages(
    const std::vector<ui::testing::ShownMessage>& expected) const {
    // The whole list is compared, so an extra or a missing box fails as well as a wrong one.
    EXPECT_EQ(ui::testing::ShownMessages(), expected);
}

}  // namespace submissiontest
