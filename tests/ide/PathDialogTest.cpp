// The path dialog and command 15 on a desktop where nothing is registered for "*.pb" files.

#include "IdeFixture.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/text/AnsiText.h"
#include "common/ui/Application.h"
#include "common/ui/Controls.h"
#include "common/ui/Dialogs.h"
#include "common/ui/Images.h"
#include "common/ui/Menus.h"
#include "common/ui/Windows.h"
#include "support/PlacedControls.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

using namespace testsupport;
using namespace numbers;
using ui::testing::ShownMessages;

namespace {

// Control numbers inside the path dialog, window 1.
constexpr int kPathField = 109;
constexpr int kChooseButton = 110;
constexpr int kSaveButton = 111;
constexpr int kCancelButton = 112;

class PathDialogTest : public IdeFixture {
protected:
    // A file that can be chosen, in a folder with a blank and an umlaut; as ANSI text.
    std::string writeEditorFile() {
        // The folder name holds a blank and an umlaut, so the chosen path also passes through the
        // ANSI conversion.
        const QString file = m_root + QString::fromUtf8("/Pure Basic für Linux/purebasic");
        WriteBytes(file, "#!/bin/sh\n");
        return text::FromQString(file);
    }
    std::string missingFile() const { return text::FromQString(m_root + "/fehlt/purebasic"); }

    // Counts the pixels that are exactly pure white; the banner test compares this count before
    // and after the caption is drawn.
    static int whitePixels(const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        return count;
    }

    // The message's owner depends on where command 15 ran, so each caller checks the owner itself.
    static void expectNotFoundMessage(const ui::testing::ShownMessage& message) {
        EXPECT_EQ(message.title, "Fehler");
        EXPECT_EQ(message.text, "Die von Ihnen angegebene Datei konnte nicht gefunden werden.");
        EXPECT_EQ(message.icon, ui::MessageIcon::Error);
        EXPECT_EQ(message.buttons, ui::MessageButtons::Ok);
    }
};

TEST_F(PathDialogTest, FirstStartShowsTheDialogOverTheDisabledMainWindow) {
    writeLibrary();
    startWithIdePath("");
    ASSERT_TRUE(ui::WindowExists(1));
    EXPECT_EQ(ui::WindowTitle(1), "Pfadeinstellung");
    EXPECT_EQ(ui::WindowWidth(1), 500);
    EXPECT_EQ(ui::WindowHeight(1), 250);
    // The main window is disabled while window 1 stays enabled, so input goes only to the dialog.
    EXPECT_TRUE(isCentredOn(1, 0));
    EXPECT_FALSE(ui::IsWindowEnabled(0));
    EXPECT_TRUE(ui::IsWindowEnabled(1));
    // Start-up went on behind the dialog.
    EXPECT_EQ(ui::StatusText(0), "2 Kategorien, 2 Codes");

    // Each entry gives the control number, x, y, width, height and text; the texts write quotes as
    // a doubled ''.
    ExpectPlacedControls({
        {102, 10, 60, 480, 20, "Die Anwendung wurde zum ersten Mal ausgeführt."},
        {103, 10, 80, 480, 30,
         "Um einen ausgewählten Code in dieser Anwendung mit dem Editor ''PureBasic'' öffnen zu "
         "können, muss zuerst eine Einstellung vorgenommen werden."},
        {104, 10, 110, 480, 20,
         "Überprüfen Sie bitte, ob der angegebene Pfad zum Editor korrekt ist."},
        {105, 10, 130, 480, 20,
         "Falls der Pfad nicht korrekt ist, wählen Sie das Editor-Programm manuell aus."},
        {106, 10, 150, 480, 20, "Sie können aber auch diese Konfiguration abbrechen."},
        {107, 10, 170, 480, 20,
         "Beim Abbrechen dieser Konfiguration wird jedoch die Funktion ''Code in PureBasic "
         "öffnen'' deaktiviert."},
        {108, 10, 190, 100, 20, "Pfad:"},
        {kPathField, 100, 190, 280, 20, ""},
        {kChooseButton, 390, 190, 100, 20, "Auswählen"},
        {kSaveButton, 280, 220, 100, 20, "Speichern"},
        {kCancelButton, 390, 220, 100, 20, "Abbrechen"},
    });
    auto* field = qobject_cast<QLineEdit*>(ui::ControlWidget(kPathField));
    ASSERT_NE(field, nullptr);
    // The field is read-only, so a path only gets in through the file dialog, and Speichern stays
    // disabled until one does.
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_FALSE(ui::IsControlEnabled(kSaveButton));
    EXPECT_TRUE(ui::IsControlEnabled(kChooseButton));
    EXPECT_TRUE(ui::IsControlEnabled(kCancelButton));

    // The banner at its natural size, with the white caption drawn on a copy.
    const QImage banner(path("Grafiken/Banner.png"));
    auto* image = qobject_cast<QLabel*>(ui::ControlWidget(101));
    ASSERT_NE(image, nullptr);
    const QImage shown = image->pixmap().toImage();
    EXPECT_EQ(ui::ControlX(101), 0);
    EXPECT_EQ(ui::ControlY(101), 0);
    EXPECT_EQ(shown.size(), banner.size());
    // The shown banner keeps the file's size but has over 100 more white pixels, which only the
    // drawn caption can add.
    EXPECT_GT(whitePixels(shown), whitePixels(banner) + 100);
    EXPECT_TRUE(ShownMessages().empty());
    // No file dialog opened on its own during start-up.
    EXPECT_EQ(ui::testing::FileDialogCount(), 0);
}

TEST_F(PathDialogTest, ChoosingInTheDialogFillsTheFieldAndSavingSetsThePath) {
    writeLibrary();
    startWithIdePath("");
    const std::string editor = writeEditorFile();

    // Cancelled: nothing changes.
    click(kChooseButton);
    // No answer was queued, so the file dialog comes back as cancelled; the request still records
    // its title, start path and filter.
    ASSERT_EQ(ui::testing::FileDialogRequests().size(), 1u);
    const ui::testing::FileDialogRequest request = ui::testing::FileDialogRequests()[0];
    EXPECT_EQ(request.title, Ansi("PureBasic-Editor auswählen"));
    EXPECT_EQ(request.startPath, "PureBasic");
    EXPECT_EQ(request.pattern, "Executable-Dateien|PureBasic");
    EXPECT_EQ(ui::GetText(kPathField), "");
    EXPECT_FALSE(ui::IsControlEnabled(kSaveButton));

    // A name that does not exist: the message, and nothing changes.
    ui::testing::QueueFileDialogAnswer(missingFile());
    click(kChooseButton);
    ASSERT_EQ(ShownMessages().size(), 1u);
    expectNotFoundMessage(ShownMessages()[0]);
    // Owner 1 means the message belongs to the path dialog, not to the main window.
    EXPECT_EQ(ShownMessages()[0].owner, 1);
    EXPECT_EQ(ui::GetText(kPathField), "");
    EXPECT_FALSE(ui::IsControlEnabled(kSaveButton));

    // An existing file goes into the field; PBPfad waits for "Speichern".
    ui::testing::QueueFileDialogAnswer(editor);
    click(kChooseButton);
    EXPECT_EQ(ui::GetText(kPathField), editor);
    EXPECT_TRUE(ui::IsControlEnabled(kSaveButton));
    // Choosing only fills the field; the running settings keep an empty PBPfad until Speichern is
    // clicked.
    EXPECT_EQ(idePath(), "");
    EXPECT_TRUE(ui::WindowExists(1));
    EXPECT_EQ(ShownMessages().size(), 1u);

    click(kSaveButton);
    EXPECT_EQ(idePath(), editor);
    EXPECT_FALSE(ui::WindowExists(1));
    EXPECT_TRUE(ui::IsWindowEnabled(0));

    // After the restart the saved path is read back from the file, and the dialog stays closed
    // because PBPfad is no longer empty.
    restart();
    EXPECT_EQ(savedIdePath(), editor);
    EXPECT_FALSE(ui::WindowExists(1));
    selectTreeItem(kUmlautCodeItem);
    EXPECT_TRUE(ui::IsCommandEnabled(kCmdOpenInIde));
}

TEST_F(PathDialogTest, CancelTurnsTheEditorOffUntilCommand15ChoosesOne) {
    writeLibrary();
    startWithIdePath("");
    click(kCancelButton);
    // Abbrechen stores "0", the declined state, which differs from an empty path and keeps the
    // dialog from coming back.
    EXPECT_EQ(idePath(), "0");
    EXPECT_FALSE(ui::WindowExists(1));
    EXPECT_TRUE(ui::IsWindowEnabled(0));

    restart();
    EXPECT_EQ(savedIdePath(), "0");
    EXPECT_FALSE(ui::WindowExists(1));
    selectTreeItem(kUmlautCodeItem);
    // With the editor declined, command 20 still works for a selected code while command 19 stays
    // disabled.
    EXPECT_TRUE(ui::IsCommandEnabled(kCmdShowLinks));
    EXPECT_FALSE(ui::IsCommandEnabled(kCmdOpenInIde));

    const std::string editor = writeEditorFile();
    ui::testing::QueueFileDialogAnswer(editor);
    // Command 15 outside the dialog saves the chosen file at once, with no Speichern step, and
    // enables command 19 again.
    command(kCmdChangeIdePath);
    EXPECT_EQ(idePath(), editor);
    EXPECT_TRUE(ui::IsCommandEnabled(kCmdOpenInIde));
    EXPECT_TRUE(ui::IsCommandEnabled(kCmdShowLinks));
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(PathDialogTest, OnlyAnEmptyPathOpensTheDialog) {
    const struct {
        const char* name;
        QByteArray settings;
        bool dialog;
    } cases[] = {
        {"no settings file", "", true},
        {"empty", "[Einstellungen]\r\nPBPfad = \r\n", true},
        {"key missing", "[Einstellungen]\r\nFensterbreite = 900\r\n", true},
        {"blanks only", "[Einstellungen]\r\nPBPfad =    \r\n", true},
        {"cancelled", "[Einstellungen]\r\nPBPfad = 0\r\n", false},
        {"a path", "[Einstellungen]\r\nPBPfad = /opt/pb/purebasic\r\n", false},
        {"a path that is gone", "[Einstellungen]\r\nPBPfad = /fehlt/purebasic\r\n", false},
    };
    // Only a missing, empty or blank-only PBPfad opens the dialog; "0" and any path, even one that
    // no longer exists, do not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first so a settings file left by the previous case cannot stand in for "no
        // settings file".
        QFile::remove(settingsFile());
        startWithSettings(c.settings);
        EXPECT_EQ(ui::WindowExists(1), c.dialog);
        EXPECT_EQ(ui::IsWindowEnabled(0), !c.dialog);
        // Without an answer the dialog comes back at the next start.
        restart();
        EXPECT_EQ(ui::WindowExists(1), c.dialog);
        ui::ResetAll();
    }
}

TEST_F(PathDialogTest, Command15OutsideTheDialogSetsThePathAtOnce) {
    const struct {
        const char* name;
        std::string idePath;
        int selectedItem;    // -1: none
        bool choose;         // else the dialog is cancelled
        bool missing;        // the chosen file does not exist
        bool expectNewPath;  // else unchanged
        bool expectOpen;     // command 19 enabled afterwards
        bool expectLinks;    // command 20 enabled afterwards
    } cases[] = {
        {"cancelled path, code selected", "0", kUmlautCodeItem, true, false, true, true, true},
        {"a path, code selected", "/opt/pb/purebasic", kUmlautCodeItem, true, false, true, true,
         true},
        {"category selected", "0", kCategoryItem, true, false, true, false, false},
        {"nothing selected", "0", -1, true, false, true, false, false},
        {"dialog cancelled", "0", kUmlautCodeItem, false, false, false, false, true},
        {"missing file", "0", kUmlautCodeItem, true, true, false, false, true},
    };
    // The expected flags follow one rule: command 19 needs both a selected code and a path other
    // than "0", while command 20 needs only a selected code.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeLibrary();
        startWithIdePath(c.idePath);
        if (c.selectedItem >= 0) {
            selectTreeItem(c.selectedItem);
        }
        ui::testing::ClearShownMessages();
        const std::string editor = writeEditorFile();
        if (c.choose) {
            ui::testing::QueueFileDialogAnswer(c.missing ? missingFile() : editor);
        }
        command(kCmdChangeIdePath);
        // A cancelled or missing choice leaves PBPfad as it was; for example, "0" stays "0".
        EXPECT_EQ(idePath(), c.expectNewPath ? editor : c.idePath);
        EXPECT_EQ(ui::IsCommandEnabled(kCmdOpenInIde), c.expectOpen);
        EXPECT_EQ(ui::IsCommandEnabled(kCmdShowLinks), c.expectLinks);
        EXPECT_EQ(ShownMessages().size(), c.missing ? 1u : 0u);
        if (c.missing && !ShownMessages().empty()) {
            expectNotFoundMessage(ShownMessages()[0]);
            // Owner 0, the main window, unlike the owner 1 seen when the choice is made inside the
            // path dialog.
            EXPECT_EQ(ShownMessages()[0].owner, 0);
        }
        EXPECT_FALSE(ui::WindowExists(1));
        ui::ResetAll();
    }
}

// Without a desktop icon for the editor, its commands show our own: a window with a blue title
// bar, at each size the toolbar and menus take.
TEST_F(PathDialogTest, NoRegisteredEditorGivesOurEditorIcon) {
    // Starting with the editor declined keeps the dialog closed; the editor icon is loaded anyway.
    startWithIdePath("0");
    ASSERT_TRUE(ui::ImageExists(kImageIde));
    EXPECT_EQ(ui::ImageWidth(kImageIde), 32);
    QAction* button = nullptr;
    // Searches every widget's toolbar for the action of command 19, matching its icon text.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* toolBar = qobject_cast<QToolBar*>(widget)) {
            for (QAction* action : toolBar->actions()) {
                // The icon text is the text without its access key mark.
                if (action->iconText() == text::ToQString(Ansi("Code in PureBasic öffnen"))) {
                    button = action;
                }
            }
        }
    }
    ASSERT_NE(button, nullptr);
    const QColor titleBar(0x2b, 0x7b, 0xd6);
    for (const int size : {16, 24, 32}) {
        SCOPED_TRACE(size);
        const QImage picture = button->icon().pixmap(size, size).toImage();
        EXPECT_EQ(picture.size(), QSize(size, size));
        // Samples the middle column at three sixteenths of the height, inside the title bar; for
        // example, size 16 gives pixel (8, 3), size 24 gives (12, 4) and size 32 gives (16, 6).
        EXPECT_EQ(picture.pixelColor(size / 2, size * 3 / 16), titleBar);
    }
    EXPECT_TRUE(ui::CommandExists(kCmdChangeIdePath));
}

}  // namespace
