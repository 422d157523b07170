// Vedezorevavaze's start-up through its real window: its own folder, the configuration, the
// window with its controls, pictures and banner, and the close handling with its two questions.

#include "UpdaterMessages.h"
#include "UpdaterWindow.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Images.h"
#include "common/ui/Windows.h"
#include "support/PlacedControls.h"
#include "support/UpdaterFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QWidget>
#include <QtTest/QTest>

#include <typeinfo>

namespace updatertest {
namespace {

using ui::Answer;
using ui::MessageButtons;
using ui::MessageIcon;
using ui::testing::QueueAnswer;

using ui::testing::AnswerOpenMessageBox;
using ui::testing::OpenMessageBoxCount;

// Only the text; each test builds the full message with its title, icon and buttons. "\r"
// separates the two sentences as the updater shows them.
const char kNoNewVersion[] =
    "Keine neue Version vorhanden.\rMöchten Sie die Software jetzt "
    "wieder starten?";

class StartupTest : public UpdaterFixture {
protected:
    // Keeps the worker at its first step until the program ends.
    void holdWorkerAtStepOne() {
        // A program under Quellhort's name runs for the test, and the grace is raised to 60000 ms,
        // so the worker stays waiting for it at its first step.
        runProgramNamed(QString::fromStdString(m_options.quellhortProgram), 60);
        m_options.quellhortGraceMs = 60000;
    }
};

TEST_F(StartupTest, StartedFromAnotherFolderItMovesToItsOwn) {
    installUpdater();
    publish("Index.ini", "");
    QDir::setCurrent(m_root);
    ASSERT_TRUE(runUpdater());
    EXPECT_EQ(QDir::currentPath(), m_programDir);
    EXPECT_TRUE(exists("Index.ini"));
    EXPECT_EQ(messages(), std::vector{Message("Vedezorevavaze", kNoNewVersion,
                                              MessageIcon::Information, MessageButtons::YesNo)});
}

TEST_F(StartupTest, WithoutItsProgramFileItEndsWithAMessage) {
    installUpdater();
    QFile::remove(path("Vedezorevavaze"));
    QDir::setCurrent(m_root);
    // The updater is made to look for its program file in m_root, where there is none, so it must
    // end before any window is made.
    m_options.executableDir = m_root;
    EXPECT_FALSE(startUpdater());
    EXPECT_EQ(m_ends, 1);
    EXPECT_FALSE(ui::WindowExists(updater::kWindow));
    EXPECT_EQ(messages(),
              std::vector{Message("Fehler",
                                  "Die Programmdatei ''Vedezorevavaze.exe'' konnte im "
                                  "Programmverzeichnis nicht gefunden werden.\rUm das Problem "
                                  "beheben zu können, instalieren Sie diese Anwendung neu.",
                                  MessageIcon::Error, MessageButtons::Ok, -1)});
}

// Also a server the updater could never reach (it speaks plain HTTP only) and a signing key
// that is none: they are errors of the configuration, not of the network.
TEST_F(StartupTest, AnIncompleteOrUnusableConfigurationEndsBehindTheEmptyWindow) {
    installUpdater();
    // In order: no file, a wrong section, an empty Software, a Software of blanks only, no Server,
    // no Verzeichnis, https in two spellings, ftp, and two values for the signing key that are not
    // keys.
    const char* const configurations[] = {
        nullptr,  // no file
        "[Andere]\r\nSoftware = Quellhort\r\nServer = http://h\r\nVerzeichnis = q\r\n",
        "[Konfiguration]\r\nSoftware =\r\nServer = http://h\r\nVerzeichnis = q\r\n",
        "[Konfiguration]\r\nSoftware = \t \r\nServer = http://h\r\nVerzeichnis = q\r\n",
        "[Konfiguration]\r\nSoftware = Quellhort\r\nVerzeichnis = q\r\n",
        "[Konfiguration]\r\nSoftware = Quellhort\r\nServer = http://h\r\n",
        "[Konfiguration]\r\nSoftware = Quellhort\r\nServer = https://h\r\nVerzeichnis = q\r\n",
        "[Konfiguration]\r\nSoftware = Quellhort\r\nServer = HTTPS://h:443\r\nVerzeichnis = q\r\n",
        "[Konfiguration]\r\nSoftware = Quellhort\r\nServer = ftp://h\r\nVerzeichnis = q\r\n",
        "[Konfiguration]\r\nSoftware = Quellhort\r\nServer = http://h\r\nVerzeichnis = q\r\n"
        "Signaturschluessel = RWQ kein Schluessel\r\n",
        "[Konfiguration]\r\nSoftware = Quellhort\r\nServer = http://h\r\nVerzeichnis = q\r\n"
        "Signaturschluessel = untrusted comment: minisign public key 4B1C\r\n",
    };
    for (const char* configuration : configurations) {
        // Removed before every case, so the nullptr case really runs without a file.
        QFile::remove(path("Konfiguration.ini"));
        if (configuration != nullptr) {
            writeFile("Konfiguration.ini", configuration);
        }
        EXPECT_FALSE(startUpdater()) << configuration;
        EXPECT_EQ(m_ends, 1);
        // The window is shown but without its Cancel button, which is the empty window the test
        // name speaks of.
        EXPECT_TRUE(ui::WindowExists(updater::kWindow));
        EXPECT_FALSE(ui::ControlExists(updater::kCancelButton));
        EXPECT_EQ(messages(), std::vector{Message("Fehler",
                                                  "Fehler beim Lesen der "
                                                  "Konfigurationsinformationen.",
                                                  MessageIcon::Error, MessageButtons::Ok)})
            << configuration;
        resetRun();
    }
    // Checked after all cases: each fault was found before the updater sent any request.
    EXPECT_EQ(requests(), "");
}

TEST_F(StartupTest, WindowWithItsControlsAtTheirPlaces) {
    installUpdater();
    holdWorkerAtStepOne();
    // The wait makes sure the worker has reached its first step before the window is measured, so
    // the layout is checked while the update is under way.
    ASSERT_TRUE(startUpdater());
    ASSERT_TRUE(ui::testing::WaitFor([this] { return stepIcons() == "P-----"; }));

    EXPECT_EQ(ui::WindowTitle(updater::kWindow), "Vedezorevavaze");
    EXPECT_EQ(ui::WindowWidth(updater::kWindow), 500);
    EXPECT_EQ(ui::WindowHeight(updater::kWindow), 370);
    QWidget* window = ui::ControlWidget(updater::kCancelButton)->window();
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Equal minimum and maximum sizes make the window fixed in size; the maximize hint is absent
    // as well.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const QPoint offCentre =
        window->frameGeometry().center() - window->screen()->availableGeometry().center();
    // Centred on the screen's free area within 2 pixels, measured as the Manhattan length of the
    // offset.
    EXPECT_LE(offCentre.manhattanLength(), 2);

    // Each row gives an id, x, y and, where given, width, height and caption; the status icons at
    // x 10 have only their position, as their size is checked through the pictures below.
    testsupport::ExpectPlacedControls({
        {3, 50, 60, 440, 30,
         "Vielen Dank, dass Sie diese Software weiterhin verwenden möchten. Bitte warten Sie, "
         "bis die Software aktualisiert wurde. Der Vorgang kann je nach Update-Größe einige Zeit "
         "dauern."},
        {4, 10, 100, 16, 16},
        {5, 30, 100, 460, 20, "Überprüfen der Software"},
        {6, 10, 120},
        {7, 30, 120, 460, 20, "Überprüfen der Internetverbindung"},
        {8, 10, 140},
        {9, 30, 140, 460, 20, "Überprüfen des Servers"},
        {10, 10, 160},
        {11, 30, 160, 460, 20, "Herunterladen der Index-Datei"},
        {12, 10, 180},
        {13, 30, 180, 460, 20, "Überprüfen der Dateien"},
        {14, 10, 200},
        {15, 30, 200, 460, 20, "Herunterladen der Dateien"},
        {16, 10, 220, 480, 110, "Fortschritt"},
        {17, 20, 240, 460, 20, "Datei:"},
        {18, 20, 260, 460, 20, "Größe:"},
        {19, 20, 280, 460, 20, "Verbleibende Dateien:"},
        {20, 20, 300, 420, 20},
        {21, 450, 300, 30, 20, "0 %"},
        {22, 390, 340, 100, 20, "Abbrechen"},
    });
    // The pictures at their natural sizes; the status icons at 16 pixels.
    EXPECT_EQ(ui::ControlX(1), 0);
    EXPECT_EQ(ui::ControlY(1), 0);
    EXPECT_EQ(ui::ControlWidth(1), ui::ImageWidth(updater::kImageBanner));
    EXPECT_EQ(ui::ControlHeight(1), ui::ImageHeight(updater::kImageBanner));
    // A width above zero shows the banner was really loaded, not just matched to a zero-sized
    // picture.
    EXPECT_GT(ui::ControlWidth(1), 0);
    EXPECT_EQ(ui::ControlX(2), 10);
    EXPECT_EQ(ui::ControlY(2), 60);
    EXPECT_EQ(ui::ControlWidth(2), ui::ImageWidth(updater::kImageInformation));
    EXPECT_GT(ui::ControlWidth(2), 0);
    // The done and failed pictures are 16 pixels wide, matching the 16 by 16 icon at id 4.
    EXPECT_EQ(ui::ImageWidth(updater::kImageDone), 16);
    EXPECT_EQ(ui::ImageWidth(updater::kImageFailed), 16);

    const auto* percent = static_cast<QLabel*>(ui::ControlWidget(updater::kPercentLabel));
    EXPECT_TRUE(percent->alignment().testFlag(Qt::AlignRight));
    const QWidget* bar = ui::ControlWidget(updater::kProgressBar);
    // typeid matches the exact class, so a subclass of QProgressBar would fail.
    EXPECT_EQ(typeid(*bar), typeid(QProgressBar)) << "not the smooth bar";
    EXPECT_EQ(ui::ProgressValue(updater::kProgressBar), 0);

    // Yes to the close question ends the updater; No to the next question leaves Quellhort
    // unstarted.
    QueueAnswer(Answer::Yes);
    QueueAnswer(Answer::No);
    ui::testing::Click(updater::kCancelButton);
    EXPECT_TRUE(waitForEnd());
}

TEST_F(StartupTest, CaptionCentredOnTheBannerWhateverItsWidth) {
    installUpdater();
    publish("Index.ini", "");
    const QImage staged(path("Grafiken/Banner.png"));
    ASSERT_FALSE(staged.isNull());
    // The installed banner's own size and two others, narrower and wider, so the centring cannot
    // depend on one width.
    for (const QSize size : {staged.size(), QSize(300, 50), QSize(777, 64)}) {
        QImage banner = staged.scaled(size);
        ASSERT_TRUE(banner.save(path("Grafiken/Banner.png")));
        // Read back from the saved file, so the comparison uses the same pixels the updater loads,
        // after PNG's round trip.
        banner = QImage(path("Grafiken/Banner.png")).convertToFormat(QImage::Format_ARGB32);
        ASSERT_TRUE(runUpdater());
        const QImage drawn = static_cast<QLabel*>(ui::ControlWidget(updater::kBannerImage))
                                 ->pixmap()
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(drawn.size(), size);
        int left = size.width();
        int right = -1;
        int top = size.height();
        int darker = 0;  // white text only ever lightens the banner
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb was = banner.pixel(x, y);
                const QRgb now = drawn.pixel(x, y);
                if (now != was) {
                    // Counts changed pixels where any channel got darker than on the banner.
                    darker += qRed(now) < qRed(was) || qGreen(now) < qGreen(was) ||
                              qBlue(now) < qBlue(was);
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                }
            }
        }
        EXPECT_EQ(darker, 0);
        ASSERT_GE(right, 0) << "no caption on a banner of width " << size.width();
        // The left margin equals the right one within 3 pixels: at width 300, a caption from x 100
        // to 199 has a right margin of 300 - 1 - 199 = 100, the same as its left.
        EXPECT_NEAR(left, size.width() - 1 - right, 3) << size.width();
        // No pixel above row 15 may change, so the caption sits at least 15 pixels below the
        // banner's top edge.
        EXPECT_GE(top, 15);
        resetRun();
    }
}

TEST_F(StartupTest, MissingPicturesLeaveTheirControlsEmptyWithoutAMessage) {
    installUpdater();
    publish("Index.ini", "");
    QDir(path("Grafiken")).removeRecursively();
    ASSERT_TRUE(runUpdater());
    EXPECT_EQ(messages(), std::vector{Message("Vedezorevavaze", kNoNewVersion,
                                              MessageIcon::Information, MessageButtons::YesNo)});
    // Controls 1 and 2 are the banner and information pictures, 4 to 14 the six status icons; each
    // stays empty.
    for (const int control : {1, 2, 4, 6, 8, 10, 12, 14}) {
        EXPECT_TRUE(static_cast<QLabel*>(ui::ControlWidget(control))->pixmap().isNull()) << control;
    }
}

TEST_F(StartupTest, CloseRequestsAskTwiceAndEndAtOnce) {
    installUpdater();
    holdWorkerAtStepOne();
    const auto reallyEnd = Message("Vedezorevavaze",
                                   "Die Vedezorevavaze läuft bereits.\rMöchten Sie diese "
                                   "Software wirklich beenden?",
                                   MessageIcon::Question, MessageButtons::YesNo);
    const auto startAgain =
        Message("Vedezorevavaze", "Möchten Sie die Software jetzt wieder starten?",
                MessageIcon::Information, MessageButtons::YesNo);
    struct Case {
        std::vector<Answer> answers;
        std::vector<ui::testing::ShownMessage> shown;
        bool ends;
        bool startsQuellhort;
    };
    // No keeps the updater running; Yes then No ends it without a restart; Yes then Yes ends it
    // and starts Quellhort.
    const Case cases[] = {
        {{Answer::No}, {reallyEnd}, false, false},
        {{Answer::Yes, Answer::No}, {reallyEnd, startAgain}, true, false},
        {{Answer::Yes, Answer::Yes}, {reallyEnd, startAgain}, true, true},
    };
    enum class Way { CloseBox, Abbrechen, Escape };
    for (const Way way : {Way::CloseBox, Way::Abbrechen, Way::Escape}) {
        for (const Case& c : cases) {
            // The trace shows the way of asking as its number, 0 to 2 in the order the enum lists
            // them.
            SCOPED_TRACE(static_cast<int>(way));
            ASSERT_TRUE(startUpdater());
            for (const Answer answer : c.answers) {
                QueueAnswer(answer);
            }
            switch (way) {
                case Way::CloseBox:
                    ui::testing::RequestClose(updater::kWindow);
                    break;
                case Way::Abbrechen:
                    ui::testing::Click(updater::kCancelButton);
                    break;
                case Way::Escape:
                    ui::testing::PressKey(updater::kCancelButton, "Escape");
                    break;
            }
            // The worker is busy with its first step; the end does not wait for it.
            EXPECT_EQ(waitForEnd(300), c.ends);
            EXPECT_EQ(m_ends, c.ends ? 1 : 0);
            EXPECT_EQ(messages(), c.shown);
            // m_started holds each program the updater started; it must be Quellhort in the
            // program directory, or nothing.
            EXPECT_EQ(m_started.size(), c.startsQuellhort ? 1u : 0u);
            if (c.startsQuellhort) {
                EXPECT_EQ(m_started[0], m_programDir + "/Quellhort");
            }
            if (!c.ends) {
                // After No the worker is still held at its first step. A Yes to the question, with
                // the Cancel button, then ends the run before the next case.
                EXPECT_EQ(stepIcons(), "P-----");
                QueueAnswer(Answer::Yes);
                ui::testing::Click(updater::kCancelButton);
            }
            resetRun();
        }
    }
}

// Kept here for the tests below, which compare whole message lists.
const ui::testing::ShownMessage kReallyEnd =
    Message("Vedezorevavaze",
            "Die Vedezorevavaze läuft bereits.\rMöchten Sie diese Software wirklich beenden?",
            MessageIcon::Question, MessageButtons::YesNo);
const ui::testing::ShownMessage kStartAgain =
    Message("Vedezorevavaze", "Möchten Sie die Software jetzt wieder starten?",
            MessageIcon::Information, MessageButtons::YesNo);
const ui::testing::ShownMessage kNoNewVersionShown =
    Message("Vedezorevavaze", kNoNewVersion, MessageIcon::Information, MessageButtons::YesNo);

// While the worker's message is open, "Abbrechen" and the close box still ask their question,
// over the message; No leaves the message open, and the update goes on from it.
TEST_F(StartupTest, ACloseRequestIsAnsweredOverTheWorkersMessage) {
    installUpdater();
    publish("Index.ini", "");
    // Scripted boxes stay open until AnswerOpenMessageBox answers them, so the tests can count
    // boxes that are open at the same time.
    ui::testing::KeepMessageBoxesOpen();
    ASSERT_TRUE(startUpdater());
    // With an empty index the worker's first message is kNoNewVersion, and it stays open.
    ASSERT_TRUE(handleEventsUntil([] { return OpenMessageBoxCount() == 1; }));

    ui::testing::Click(updater::kCancelButton);
    ASSERT_TRUE(handleEventsUntil([] { return OpenMessageBoxCount() == 2; }));
    EXPECT_EQ(messages(), (std::vector{kNoNewVersionShown, kReallyEnd}));
    // AnswerOpenMessageBox answers the top box: here the close question, stacked over the worker's
    // message.
    ASSERT_TRUE(AnswerOpenMessageBox(Answer::No));
    EXPECT_FALSE(waitForEnd(300));

    ui::testing::RequestClose(updater::kWindow);
    ASSERT_TRUE(handleEventsUntil([] { return OpenMessageBoxCount() == 2; }));
    ASSERT_TRUE(AnswerOpenMessageBox(Answer::No));
    // No new kStartAgain is shown: the worker's own Yes restarts Quellhort, as m_started confirms.
    ASSERT_TRUE(AnswerOpenMessageBox(Answer::Yes));  // the worker's: start Quellhort again
    EXPECT_TRUE(waitForEnd());
    EXPECT_EQ(messages(), (std::vector{kNoNewVersionShown, kReallyEnd, kReallyEnd}));
    EXPECT_EQ(m_started, std::vector<QString>{m_programDir + "/Quellhort"});

    // Yes ends the program under the open message, which is never answered.
    resetRun();
    ui::testing::KeepMessageBoxesOpen();
    ASSERT_TRUE(startUpdater());
    ASSERT_TRUE(handleEventsUntil([] { return OpenMessageBoxCount() == 1; }));
    ui::testing::Click(updater::kCancelButton);
    ASSERT_TRUE(handleEventsUntil([] { return OpenMessageBoxCount() == 2; }));
    // Yes to the close question, then No to kStartAgain; the worker's box below them is left open,
    // so the count is still 1.
    ASSERT_TRUE(AnswerOpenMessageBox(Answer::Yes));
    ASSERT_TRUE(AnswerOpenMessageBox(Answer::No));
    EXPECT_TRUE(waitForEnd());
    EXPECT_EQ(messages(), (std::vector{kNoNewVersionShown, kReallyEnd, kStartAgain}));
    EXPECT_EQ(OpenMessageBoxCount(), 1);
    EXPECT_EQ(m_ends, 1);
    EXPECT_TRUE(m_started.empty());
}

// A message the worker comes to while the close questions are open waits for their answer:
// after No it is shown, after Yes never.
TEST_F(StartupTest, AWorkersMessageWaitsUntilTheCloseQuestionsAreAnswered) {
    installUpdater();
    publish("Index.ini", "");
    for (const Answer firstAnswer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(firstAnswer == Answer::No ? "No" : "Yes");
        // Called in each pass, so every run starts with a held worker.
        holdWorkerAtStepOne();
        ui::testing::KeepMessageBoxesOpen();
        ASSERT_TRUE(startUpdater());
        ui::testing::Click(updater::kCancelButton);
        // The close question opens while the worker is still at its first step.
        ASSERT_TRUE(handleEventsUntil([] { return OpenMessageBoxCount() == 1; }));

        // Killing the held program lets the worker go on to its message, which must wait behind
        // the open question.
        m_programs.back()->kill();
        ASSERT_TRUE(handleEventsUntil([] { return updater::WorkerMessageWaiting(); }));
        EXPECT_EQ(stepIcons(), "DDDDP-");
        EXPECT_EQ(messages(), std::vector{kReallyEnd});
        EXPECT_EQ(OpenMessageBoxCount(), 1);

        // After No, the worker's message appears and is then answered No. After Yes, kStartAgain
        // appears instead and the worker's message is never shown.
        ASSERT_TRUE(AnswerOpenMessageBox(firstAnswer));
        if (firstAnswer == Answer::No) {
            EXPECT_EQ(messages(), (std::vector{kReallyEnd, kNoNewVersionShown}));
            ASSERT_TRUE(AnswerOpenMessageBox(Answer::No));
        } else {
            ASSERT_TRUE(AnswerOpenMessageBox(Answer::No));
            EXPECT_EQ(messages(), (std::vector{kReallyEnd, kStartAgain}));
        }
        EXPECT_TRUE(waitForEnd());
        EXPECT_FALSE(updater::WorkerMessageWaiting());
        EXPECT_EQ(OpenMessageBoxCount(), 0);
        EXPECT_EQ(m_ends, 1);
        resetRun();
    }
}

// The real boxes: the worker's leaves the window usable, the close question takes all input
// until it is answered.
TEST_F(StartupTest, TheWindowStaysUsableBesideTheWorkersRealMessageBox) {
    installUpdater();
    publish("Index.ini", "");
    // Real Qt dialogs instead of scripted ones, so modality can be checked.
    ui::testing::UnscriptDialogs();
    // Finds a visible top-level dialog with a label whose text starts with the given UTF-8 prefix;
    // nullptr when there is none.
    const auto openBox = [](const char* utf8Text) -> QDialog* {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (dialog != nullptr && dialog->isVisible()) {
                for (const QLabel* label : dialog->findChildren<QLabel*>()) {
                    if (label->text().startsWith(QString::fromUtf8(utf8Text))) {
                        return dialog;
                    }
                }
            }
        }
        return nullptr;
    };
    const auto press = [](QDialog* box, const char* caption) {
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            // The captions carry the "&" of their access keys.
            if (button->text().remove(QLatin1Char('&')) == QString::fromUtf8(caption)) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button " << caption;
    };
    ASSERT_TRUE(startUpdater());
    QDialog* workers = nullptr;
    ASSERT_TRUE(handleEventsUntil([&] { return (workers = openBox("Keine neue")) != nullptr; }));
    // No modal widget while the worker's box is open, so the window still takes input beside it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    ui::testing::Click(updater::kCancelButton);
    QDialog* question = nullptr;
    ASSERT_TRUE(
        handleEventsUntil([&] { return (question = openBox("Die Vedezorevavaze")) != nullptr; }));
    // The close question is modal, taking all input until it is answered.
    EXPECT_EQ(QApplication::activeModalWidget(), question);
    press(question, "Nein");
    ASSERT_TRUE(handleEventsUntil([&] { return openBox("Die Vedezorevavaze") == nullptr; }));
    // The same worker's box is still open after the question closes.
    EXPECT_EQ(openBox("Keine neue"), workers);

    // "Nein" to the worker's message ends the updater without starting Quellhort.
    press(workers, "Nein");
    EXPECT_TRUE(waitForEnd());
    EXPECT_EQ(m_ends, 1);
    EXPECT_TRUE(m_started.empty());
}

}  // namespace
}  // namespace updatertest
