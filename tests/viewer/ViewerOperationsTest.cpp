// The numbered viewer operations as the program uses them: the viewer beside the library tree in
// the main window.

#include "ViewerFixture.h"

#include "CodeViewer.h"
#include "viewer/Viewer.h"

#include "common/numbers/ProgramNumbers.h"
#include "common/text/AnsiText.h"
#include "common/ui/Application.h"
#include "common/ui/Controls.h"
#include "common/ui/Events.h"
#include "common/ui/TestDriver.h"
#include "common/ui/Windows.h"

#include <QApplication>
#include <QFile>
#include <QFrame>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace viewertest {
namespace {

using Sci = QsciScintillaBase;
using viewer::TextMode;

constexpr int kTree = numbers::kLibraryTree;
constexpr int kViewer = numbers::kViewer;
constexpr int kFormViewer = 213;

// Tree items in display order.
enum Item { kWindows, kSimple, kSize, kEmptyCategory, kFiles, kRead };

const std::string kSimpleCode = "OpenWindow(0, 0, 0, 200, 100, \"Einfach\")\r\nEnd";

class ViewerOperationsTest : public testsupport::ProgramDirFixture {
protected:
    // Builds main window 0 with the library tree, with categories at level 0 and titles at level
    // 1. Only Einfach and Größe get files, the latter with a UTF-8 mark; Lesen has no file and
    // Leer has no titles.
    void SetUp() override {
        ProgramDirFixture::SetUp();
        ui::ResetAll();
        ASSERT_TRUE(ui::OpenWindow(0, 800, 600, "Quellhort", ui::kWindowMainWindow));
        ASSERT_TRUE(ui::CreateTree(kTree, 0, 0, 200, 400));
        ui::AddTreeItem(kTree, "Fenster", 0);
        ui::AddTreeItem(kTree, "Einfach", 1);
        ui::AddTreeItem(kTree, text::Ansi("Größe"), 1);
        ui::AddTreeItem(kTree, "Leer", 0);
        ui::AddTreeItem(kTree, "Dateien", 0);
        ui::AddTreeItem(kTree, "Lesen", 1);
        writeFile("Codes/Fenster/Einfach.pb", QByteArray::fromStdString(kSimpleCode));
        writeFile("Codes/Fenster/Größe.pb", "\xEF\xBB\xBF; Größe Ω");

        // CreateCodeViewer returns the control number on success and 0 on failure, as a later test
        // checks.
        ASSERT_EQ(viewer::CreateCodeViewer(kViewer, 200, 0, 400, 300, kFakeModule), kViewer);
        viewer::SetViewerReadOnly(kViewer, true);
        viewer::DisableViewerPopup(kViewer);
        // Discards the events caused by setup, so each test sees only its own.
        ui::testing::TakeEvents();
    }

    void TearDown() override {
        ui::ResetAll();
        ProgramDirFixture::TearDown();
    }

    // Null for a number with no control, or for a control that is no viewer, such as the tree.
    viewer::CodeViewer* widget(int control) const {
        return dynamic_cast<viewer::CodeViewer*>(ui::ControlWidget(control));
    }
    long send(int control, unsigned int message, unsigned long wParam = 0) const {
        return widget(control)->SendScintilla(message, wParam);
    }
    QString text(int control) const { return widget(control)->text(); }
    void createFormViewer() {
        ASSERT_TRUE(ui::OpenWindow(2, 520, 500, "Einreichen", ui::kWindowDefault, 0));
        ASSERT_EQ(viewer::CreateCodeViewer(kFormViewer, 150, 240, 350, 200, kFakeModule),
                  kFormViewer);
        ui::testing::TakeEvents();
    }

    // Selects a tree item as the user does and runs the tree's event handler.
    void select(int item) {
        ui::testing::SelectTreeItem(kTree, item);
        ui::testing::TakeEvents();
        ASSERT_EQ(ui::CurrentTreeItem(kTree), item);
        // The test calls ShowSelectedCode itself, in place of the program's tree event handler.
        viewer::ShowSelectedCode();
    }
};

TEST_F(ViewerOperationsTest, CreatesAVisibleSunkenViewerThatKeepsItsCreationSettings) {
    ASSERT_NE(widget(kViewer), nullptr);
    EXPECT_TRUE(widget(kViewer)->isVisible());
    EXPECT_EQ(ui::ControlWidth(kViewer), 400);
    EXPECT_EQ(widget(kViewer)->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(send(kViewer, Sci::SCI_STYLEGETBACK, Sci::STYLE_DEFAULT), 16777215);

    // Prefs written after the main viewer exists affect only viewers created later, since each
    // viewer reads them at creation.
    testsupport::WriteBytes(m_appData + "/PureBasic/PureBasic.prefs",
                            "[Editor]\r\nBackgroundColor = 12632256\r\n");
    ASSERT_TRUE(ui::OpenWindow(2, 600, 500, "Einreichen", ui::kWindowDefault, 0));
    ASSERT_EQ(viewer::CreateCodeViewer(kFormViewer, 150, 240, 430, 200, kFakeModule), kFormViewer);
    EXPECT_EQ(send(kFormViewer, Sci::SCI_STYLEGETBACK, Sci::STYLE_DEFAULT), 12632256);
    EXPECT_EQ(send(kViewer, Sci::SCI_STYLEGETBACK, Sci::STYLE_DEFAULT), 16777215);
    EXPECT_EQ(viewer::ViewerTextMode(kFormViewer), TextMode::EightBit);
}

TEST_F(ViewerOperationsTest, WithoutAUsableHighlighterOrWindowNoViewerIsCreated) {
    ASSERT_TRUE(ui::OpenWindow(2, 600, 500, "Einreichen", ui::kWindowDefault, 0));
    for (const char* module : {"Fehlt.so", "NoHighlighter.so"}) {
        EXPECT_EQ(viewer::CreateCodeViewer(kFormViewer, 0, 0, 100, 100, module), 0) << module;
        EXPECT_FALSE(ui::ControlExists(kFormViewer)) << module;
    }
    EXPECT_EQ(viewer::CreateCodeViewer(305, 0, 0, 100, 100, kFakeModule), 0) << "no window 3";
    EXPECT_FALSE(ui::ControlExists(305));
}

TEST_F(ViewerOperationsTest, OperationsOnANumberWithoutViewerDoNothing) {
    writeFile("Code.pb", "Debug 1");
    // kFormViewer was never created and kTree is a tree, so every call must return without effect
    // and the tree keeps its six items.
    for (int control : {kFormViewer, kTree}) {
        SCOPED_TRACE(control);
        viewer::SetViewerReadOnly(control, false);
        viewer::SetViewerText(control, "Debug 2");
        EXPECT_FALSE(viewer::LoadViewerFile(control, "Code.pb"));
        EXPECT_EQ(viewer::ViewerTextLength(control), 0);
        viewer::SelectAllViewerText(control);
        viewer::CopyViewerSelection(control);
        viewer::DisableViewerPopup(control);
    }
    EXPECT_EQ(ui::ItemCount(kTree), 6);
    EXPECT_EQ(ui::TreeItemText(kTree, 0), "Fenster");
}

TEST_F(ViewerOperationsTest, ShowsTheSelectedCode) {
    select(kSimple);
    EXPECT_EQ(text::FromQString(text(kViewer)), kSimpleCode);
    EXPECT_EQ(viewer::ViewerTextMode(kViewer), TextMode::EightBit);
    EXPECT_NE(send(kViewer, Sci::SCI_GETREADONLY), 0);

    // A category row has no code, so the viewer is emptied but stays read-only.
    select(kEmptyCategory);
    EXPECT_EQ(text(kViewer), "");
    EXPECT_NE(send(kViewer, Sci::SCI_GETREADONLY), 0);

    // The file with a UTF-8 mark switches the mode to Utf8.
    select(kSize);
    EXPECT_EQ(text(kViewer), QString::fromUtf8("; Größe Ω"));
    EXPECT_EQ(viewer::ViewerTextMode(kViewer), TextMode::Utf8);

    // Its file is missing: the previous code stays on display.
    select(kRead);
    EXPECT_EQ(text(kViewer), QString::fromUtf8("; Größe Ω"));

    select(kWindows);
    EXPECT_EQ(text(kViewer), "");
    EXPECT_EQ(viewer::ViewerTextMode(kViewer), TextMode::Utf8) << "clearing keeps the mode";
    EXPECT_NE(send(kViewer, Sci::SCI_GETREADONLY), 0);
}

TEST_F(ViewerOperationsTest, ATitleThatLeavesItsCategoryShowsNothingNew) {
    select(kSimple);
    writeFile("Codes/Geheim.pb", "; liegt ausserhalb jeder Kategorie");
    ui::ClearItems(kTree);
    ui::AddTreeItem(kTree, "Fenster", 0);
    // This title would resolve to Codes\Geheim.pb outside the Fenster folder, and the viewer keeps
    // the earlier code instead of loading it.
    ui::AddTreeItem(kTree, "..\\Geheim", 1);
    select(1);
    EXPECT_EQ(text::FromQString(text(kViewer)), kSimpleCode);
}

TEST_F(ViewerOperationsTest, WithNoCurrentItemTheViewerIsEmptied) {
    select(kSimple);
    // Clearing the tree leaves no current item, and ShowSelectedCode then empties the viewer.
    ui::ClearItems(kTree);
    ui::testing::TakeEvents();
    ASSERT_EQ(ui::CurrentTreeItem(kTree), -1);
    viewer::ShowSelectedCode();
    EXPECT_EQ(text(kViewer), "");
}

TEST_F(ViewerOperationsTest, TheFormEditorReportsEachChangeAndBreaksLinesWithCrLf) {
    createFormViewer();
    // "\r" is typed as Enter, which the viewer stores as CRLF, giving 4 bytes. The typed keys must
    // produce at least three Change events, all from window 2.
    ui::testing::TypeText(kFormViewer, "a\rb");
    const std::vector<ui::Event> events = ui::testing::TakeEvents();
    EXPECT_GE(events.size(), 3u);
    for (const ui::Event& event : events) {
        EXPECT_EQ(event.kind, ui::EventKind::Control);
        EXPECT_EQ(event.number, kFormViewer);
        EXPECT_EQ(event.window, 2);
        EXPECT_EQ(event.type, ui::ControlEventType::Change);
    }
    EXPECT_EQ(ui::GetText(kFormViewer), "a\r\nb");
    EXPECT_EQ(viewer::ViewerTextLength(kFormViewer), 4);

    viewer::SetViewerText(kFormViewer, text::Ansi("Grüße"));
    EXPECT_FALSE(ui::testing::TakeEvents().empty()) << "a text set by the program is a change";
    EXPECT_EQ(ui::GetText(kFormViewer), text::Ansi("Grüße"));
}

TEST_F(ViewerOperationsTest, SavesTheTextAsTheViewerHoldsIt) {
    createFormViewer();
    writeFile("Ziel.pb", "ein viel längerer alter Inhalt, der ganz verschwinden muss");
    // Saving truncates, so the long old content is replaced by the zero bytes of the empty viewer.
    EXPECT_TRUE(viewer::SaveViewerText(kFormViewer, path("Ziel.pb")));
    EXPECT_EQ(readFile("Ziel.pb"), QByteArray()) << "an empty viewer";

    viewer::SetViewerText(kFormViewer, text::Ansi("„Grüße“ €\r\nx\r\n"));
    EXPECT_TRUE(viewer::SaveViewerText(kFormViewer, path("Ziel.pb")));
    // The form viewer is in 8-bit mode, so the file gets the Windows-1252 bytes with no mark.
    EXPECT_EQ(readFile("Ziel.pb"), QByteArray("\x84Gr\xFC\xDF"
                                              "e\x93 \x80\r\nx\r\n"));

    // A file with a byte-order mark put the main viewer in UTF-8 mode.
    select(kSize);
    EXPECT_TRUE(viewer::SaveViewerText(kViewer, path("Utf8.pb")));
    // Utf8 mode writes the mark back before the UTF-8 text.
    EXPECT_EQ(readFile("Utf8.pb"), QByteArray("\xEF\xBB\xBF; Größe Ω"));

    // A missing folder makes the save fail, and a control that is no viewer fails without creating
    // the file.
    EXPECT_FALSE(viewer::SaveViewerText(kFormViewer, path("Fehlt/Ziel.pb")));
    EXPECT_FALSE(viewer::SaveViewerText(kTree, path("Baum.pb")));
    EXPECT_FALSE(exists("Baum.pb"));
}

TEST_F(ViewerOperationsTest, AWorkerSavesTheTextThroughTheGuiThread) {
    createFormViewer();
    viewer::SetViewerText(kFormViewer, "Debug 1\r\nDebug 2");
    std::atomic<bool> done{false};
    bool saved = false;
    // SaveViewerText from a worker goes through the GUI thread, so the main thread processes
    // events in WaitFor until done is set.
    std::thread worker([&] {
        saved = viewer::SaveViewerText(kFormViewer, path("Worker.pb"));
        done = true;
    });
    const bool finished = ui::testing::WaitFor([&] { return done.load(); });
    // Joining before reading saved makes the worker's write to the plain bool visible here.
    worker.join();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(saved);
    EXPECT_EQ(readFile("Worker.pb"), QByteArray("Debug 1\r\nDebug 2"));
}

TEST_F(ViewerOperationsTest, TheUserCannotTypeIntoTheShownCode) {
    select(kSimple);
    // SetUp made the main viewer read-only, so typing leaves both text and length unchanged.
    ui::testing::TypeText(kViewer, "xyz");
    EXPECT_EQ(text::FromQString(text(kViewer)), kSimpleCode);
    EXPECT_EQ(viewer::ViewerTextLength(kViewer), static_cast<int>(kSimpleCode.size()));
}

TEST_F(ViewerOperationsTest, SelectAllThenCopyPutsTheWholeCodeOnTheClipboard) {
    select(kSimple);
    viewer::SelectAllViewerText(kViewer);
    viewer::CopyViewerSelection(kViewer);
    EXPECT_EQ(ui::ClipboardText(), kSimpleCode);
}

TEST_F(ViewerOperationsTest, ARightClickIsReportedAndShowsNoScintillaMenu) {
    ui::testing::RightClickControl(kViewer);
    const std::vector<ui::Event> events = ui::testing::TakeEvents();
    QWidget* menu = QApplication::activePopupWidget();
    EXPECT_EQ(menu, nullptr);
    // Closes any menu that did appear so it cannot get in the way of later tests.
    if (menu != nullptr) {
        menu->close();
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ui::EventKind::Control);
    EXPECT_EQ(events[0].number, kViewer);
    EXPECT_EQ(events[0].type, ui::ControlEventType::RightClick);
}

}  // namespace
}  // namespace viewertest
