#pragma once
// Quellhort started in a test's program directory, its submission pointed at a local FTP server
// and its clock fixed, with helpers that fill the form and wait for an upload to end.

#include "support/LibraryWindowFixture.h"
#include "support/ServerProcess.h"
#include "support/ShownMessagePrinting.h"

#include "common/ui/Dialogs.h"
#include "common/ui/TestDriver.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <string>

namespace submissiontest {

// The clock every upload of a test reads, and the name it gives the stored file.
inline const QDateTime kUploadTime(QDate(2011, 12, 9), QTime(7, 5, 3));
inline constexpr const char* kRemoteName = "09122011070503.pb";

struct FormEntries {
    std::string author;
    std::string email;
    std::string title;
};

class SubmissionFixture : public testsupport::LibraryWindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the category index (ANSI bytes) and starts Quellhort.
    void startWithCategoryIndex(const std::string& indexBytes);
    // The real FTP server with its home below the test's folder and the account the build was
    // configured with (reading uploads at that rate when given), or the scripted one playing
    // `behaviour`; the submission is pointed at it.
    void startRealServer(int bytesPerSecond = 0);
    void startScriptedServer(const char* behaviour);
    // Points the submission at a loopback port where nothing listens.
    void pointAtClosedPort();
    // The local time the surroundings report, which names the uploaded file (kUploadTime until
    // set).
    void setUploadTime(const QDateTime& time);

    // Command 10, as the user chooses it.
    void openForm();
    // Types the three entries into their fields and puts the code into the editor at once.
    void fillForm(const FormEntries& entries, const std::string& code);
    // Driver steps with text given in UTF-8, followed by handling the events.
    void typeUnicode(int control, const std::string& utf8);
    void pasteText(int control, const std::string& utf8);
    // The text a field or the code editor shows, in UTF-8, line breaks as the widget holds them.
    static std::string shownText(int control);

    // Clicks "Senden" and handles events as the loop would until the worker has ended and its
    // windows are served; `watch` runs at every turn while it waits.
    void sendAndWait(const std::function<void()>& watch = {});
    // Clicks "Senden" and lets the worker run, without serving its close flags, until it has
    // shown its message box: the progress window still shows what it showed then. `watch` runs
    // at every turn while it waits.
    void sendUntilMessage(const std::function<void()>& watch = {});
    // Handles events as the loop would until the worker has ended and its windows are served.
    void finishUpload();
    // Handles events as the loop would until `condition` holds or the deadline passes.
    bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 20000);

    // The file the server stored, or the scripted server's received data.
    QByteArray storedFile(const QString& name) const;
    bool serverHas(const QString& name) const;
    // The submission file in the temporary folder.
    QByteArray submissionFile() const;
    // The entries of the form as they stand: the three fields, the category and the code.
    std::vector<std::string> formState() const;
    void expectMessages(const std::vector<ui::testing::ShownMessage>& expected) const;

    testsupport::ServerProcess m_server;
    QString m_serverDir;
};

// A message box as the upload shows it, over the progress window.
ui::testing::ShownMessage UploadMessage(const char* title, const char* utf8Text,
                                        ui::MessageIcon icon);
// The warning over the form when the code has more than 51,200 characters.
ui::testing::ShownMessage TooLongCodeMessage();
// A code of exactly `length` characters of the 8-bit set, in CR LF lines, with no final break.
std::string CodeOfLength(std::size_t length);
QByteArray Bytes(const std::string& ansi);

}  // namespace submissiontest
