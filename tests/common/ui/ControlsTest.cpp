// Texts, geometry and values of the plain controls.

#include "UiFixture.h"

#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Windows.h"

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace uitest {
namespace {

class ControlsTest : public UiTest {
protected:
    // Each test starts with window 2 open, so the controls it creates have a window to go into; if
    // the window fails to open, ASSERT stops the test before any control is made.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(
            ui::OpenWindow(2, 520, 500, "WinAPI-Code online einreichen", ui::kWindowDefault));
    }
};

TEST_F(ControlsTest, EditorJoinsLinesWithCrLf) {
    // Editor 208 sits at x 150, y 90 and is 300 by 100 pixels; SetText on it takes the same CR LF
    // line ends that GetText gives back.
    ASSERT_TRUE(ui::CreateEditor(208, 150, 90, 300, 100));
    // A non-breaking space (A0) is part of the text and stays one.
    ui::SetText(208,
                "If a\r\n \xA0"
                "b\r\nEndIf");
    EXPECT_EQ(ui::GetText(208),
              "If a\r\n \xA0"
              "b\r\nEndIf");
    // "If a" takes indices 0 to 3 and '\r' is at 4, so the first '\n' at 5 shows that lines come
    // back joined by CR LF, not by a bare '\n'.
    EXPECT_EQ(ui::GetText(208).find('\n', 0), 5u);
}

TEST_F(ControlsTest, LabelBreaksLinesAtCr) {
    const std::string notes = text::Ansi("Wichtig:\r\t• Explizit-Modus\r\t• Richtiges Einrücken");
    ASSERT_TRUE(ui::CreateLabel(212, 150, 150, 350, 90, notes, ui::kWrap));
    auto* label = static_cast<QLabel*>(ui::ControlWidget(212));
    // Three lines separated by two '\r' must give exactly two '\n' in the QLabel, so each '\r'
    // becomes one line break in the widget.
    EXPECT_EQ(label->text().count('\n'), 2);
    EXPECT_TRUE(label->wordWrap());
    // The widget holds '\n', but GetText still returns the '\r' text in its single-byte form,
    // unchanged.
    EXPECT_EQ(ui::GetText(212), notes);

    ASSERT_TRUE(ui::CreateLabel(206, 450, 70, 30, 20, "0 %", ui::kRightAligned));
    // alignment() is a set of flags, so the test checks the AlignRight bit and does not compare
    // the whole value.
    EXPECT_TRUE(static_cast<QLabel*>(ui::ControlWidget(206))->alignment() & Qt::AlignRight);
}

// Every label is drawn at the one dialog font, whatever its text: a paragraph's lines all look
// alike. The windows' own tests measure that their texts fit.
TEST_F(ControlsTest, LabelsKeepTheOneDialogFont) {
    // QFontInfo gives the font that is actually resolved, not the one requested, so family and
    // pixel size are checked as drawn.
    const QFontInfo dialogFont(QApplication::font());
    EXPECT_EQ(dialogFont.family(), "DejaVu Sans Condensed");
    EXPECT_EQ(dialogFont.pixelSize(), 10);

    const std::string path = "Ort: /home/benutzer/Programme/PureBasic/Compilers/pbcompiler";
    ASSERT_TRUE(ui::CreateLabel(207, 10, 10, 200, 20, path));
    auto* label = static_cast<QLabel*>(ui::ControlWidget(207));
    EXPECT_EQ(label->font(), QApplication::font());
    // A negative width means the path does not fit in the 200 pixel label; the label keeps the
    // dialog font and does not shrink it.
    EXPECT_LT(driver::LabelTextRoom(207)->width, 0);
    // Each -1 keeps x, y and height; only the width grows, to 600, and the path then fits.
    ui::ResizeControl(207, -1, -1, 600, -1);
    EXPECT_GE(driver::LabelTextRoom(207)->width, 0);
    // Three copies of the path no longer fit in 600 pixels, and the font still stays the dialog
    // font.
    ui::SetText(207, path + path + path);
    EXPECT_EQ(label->font(), QApplication::font());
    EXPECT_LT(driver::LabelTextRoom(207)->width, 0);

    // A paragraph wraps within its label; lines the text breaks itself have to fit whole.
    const std::string paragraph = text::Ansi(
        "Vielen Dank, dass Sie diese Software weiterhin verwenden möchten. Bitte warten Sie, bis "
        "die Software aktualisiert wurde.");
    ASSERT_TRUE(ui::CreateLabel(212, 10, 80, 280, 90, paragraph, ui::kWrap));
    EXPECT_GE(driver::LabelTextRoom(212)->width, 0);
    EXPECT_GE(driver::LabelTextRoom(212)->height, 0);
    // Creating control 212 again replaces the wrapped label; at 10 pixels high the paragraph
    // overflows in height, not in width.
    ASSERT_TRUE(ui::CreateLabel(212, 10, 80, 280, 10, paragraph, ui::kWrap));
    EXPECT_LT(driver::LabelTextRoom(212)->height, 0);
    EXPECT_EQ(ui::ControlWidget(212)->font(), QApplication::font());
    // Wrapping does not save a line that the text breaks with '\r': each copy of the path has to
    // fit whole into 200 pixels, and here it does not.
    ASSERT_TRUE(ui::CreateLabel(213, 10, 40, 200, 90, path + "\r" + path, ui::kWrap));
    EXPECT_LT(driver::LabelTextRoom(213)->width, 0);

    ASSERT_TRUE(ui::CreateButton(214, 0, 0, 100, 20, "Suchen"));
    // A button has no label text room, so the optional stays empty.
    EXPECT_FALSE(driver::LabelTextRoom(214).has_value());
}

TEST_F(ControlsTest, TextsKeepAmpersandsAndAnsiBytes) {
    ASSERT_TRUE(ui::CreateButton(214, 0, 0, 100, 20, "Code & Links"));
    // The '&' stays in the text as written; it is not taken as an access key and dropped.
    EXPECT_EQ(ui::GetText(214), "Code & Links");
    const std::string euro = text::Ansi("Preis: 5 € „netto“");
    ASSERT_TRUE(ui::CreateStringField(204, 0, 30, 200, 20, euro));
    EXPECT_EQ(ui::GetText(204), euro);
    // The field shows the decoded characters, while GetText returns the same single-byte form that
    // was passed in.
    EXPECT_EQ(static_cast<QLineEdit*>(ui::ControlWidget(204))->text(),
              QString::fromUtf8("Preis: 5 € „netto“"));
}

TEST_F(ControlsTest, ReadOnlyFieldAndFrames) {
    ASSERT_TRUE(ui::CreateStringField(209, 100, 190, 280, 20, "/usr/bin/pb",
                                      ui::kReadOnly | ui::kSunkenEdge));
    EXPECT_TRUE(static_cast<QLineEdit*>(ui::ControlWidget(209))->isReadOnly());

    ASSERT_TRUE(ui::CreateFrame(211, 10, 10, 480, 90, "Fortschritt"));
    EXPECT_EQ(ui::GetText(211), "Fortschritt");
    // A frame may have an empty title; the group box then shows none.
    ASSERT_TRUE(ui::CreateFrame(201, 10, 10, 500, 450, ""));
    EXPECT_EQ(static_cast<QGroupBox*>(ui::ControlWidget(201))->title(), "");
}

TEST_F(ControlsTest, ProgressBarStaysEmptyWithoutRangeAndClampsValues) {
    ASSERT_TRUE(ui::CreateProgressBar(205, 60, 70, 380, 20, 0, 0));
    auto* bar = static_cast<QProgressBar*>(ui::ControlWidget(205));
    EXPECT_EQ(ui::ProgressValue(205), 0);
    // Equal minimum and maximum would turn QProgressBar into its busy indicator, so a 0..0 range
    // must still leave minimum below maximum.
    EXPECT_LT(bar->minimum(), bar->maximum());  // never the busy indicator
    EXPECT_FALSE(bar->isTextVisible());

    ui::SetProgressRange(205, 0, 200);
    ui::SetProgressValue(205, 150);
    EXPECT_EQ(ui::ProgressValue(205), 150);
    ui::SetProgressValue(205, 500);
    // 500 is above the maximum of 200, so the value is clamped to 200.
    EXPECT_EQ(ui::ProgressValue(205), 200);
}

TEST_F(ControlsTest, ResizeKeepsWhatIsMinusOneAndRecreationReplaces) {
    ASSERT_TRUE(ui::CreateButton(214, 300, 470, 100, 20, "Senden"));
    // The -1 values keep x at 300 and height at 20; y and width change.
    ui::ResizeControl(214, -1, 440, 120, -1);
    EXPECT_EQ(ui::ControlX(214), 300);
    EXPECT_EQ(ui::ControlY(214), 440);
    EXPECT_EQ(ui::ControlWidth(214), 120);
    EXPECT_EQ(ui::ControlHeight(214), 20);

    // Creating a control under number 214 again replaces the button with a string field.
    ASSERT_TRUE(ui::CreateStringField(214, 0, 0, 50, 20, "Feld"));
    EXPECT_EQ(ui::GetText(214), "Feld");
    ui::FreeControl(214);
    EXPECT_FALSE(ui::ControlExists(214));
}

TEST_F(ControlsTest, ListRowsAndComboEntries) {
    ASSERT_TRUE(ui::CreateListView(203, 0, 20, 500, 340, "Name", 235));
    ui::AddListColumn(203, "Kategorie", 235);
    ui::AddListRow(203, {"CreateWindow", "Fenster"});
    ui::AddListRow(203, {"ReadFile", "Dateien"});
    EXPECT_EQ(ui::ItemCount(203), 2);
    // -1 stands for no selected row.
    EXPECT_EQ(ui::SelectedListRow(203), -1);
    ui::SetSelectedListRow(203, 1);
    EXPECT_EQ(ui::SelectedListRow(203), 1);
    ui::RemoveListRow(203, 0);
    // After row 0 is removed, "ReadFile" moves up to row 0.
    EXPECT_EQ(ui::ListCellText(203, 0, 0), "ReadFile");
    // Column 2 does not exist in a list with two columns, so the cell text is empty.
    EXPECT_EQ(ui::ListCellText(203, 0, 2), "");
    ui::ClearItems(203);
    EXPECT_EQ(ui::ItemCount(203), 0);

    ASSERT_TRUE(ui::CreateComboBox(210, 150, 120, 350, 20));
    ui::AddComboItem(210, "Fenster");
    ui::AddComboItem(210, "Dateien");
    ui::SetComboIndex(210, 1);
    EXPECT_EQ(ui::GetText(210), "Dateien");
    // Index 5 is past the two entries, so the selection stays at 1.
    ui::SetComboIndex(210, 5);
    EXPECT_EQ(ui::ComboIndex(210), 1);
}

// The number of pixels of the list's middle third, within its frame, that differ from its
// background.
int drawnPixelsInTheMiddle(int list) {
    // grab() renders the widget as it is drawn now, frame included.
    const QImage image = ui::ControlWidget(list)->grab().toImage();
    // The background colour is taken from the bottom centre, 3 pixels above the lower edge.
    const QColor background = image.pixelColor(image.width() / 2, image.height() - 3);
    int drawn = 0;
    // Only rows in the middle third are scanned, and 10 pixels are skipped at each side to leave
    // out the frame; e.g. a 200 pixel high grab scans rows 66 to 132.
    for (int y = image.height() / 3; y < image.height() * 2 / 3; ++y) {
        for (int x = 10; x < image.width() - 10; ++x) {
            drawn += image.pixelColor(x, y) != background ? 1 : 0;
        }
    }
    return drawn;
}

TEST_F(ControlsTest, AnEmptyListShowsItsPlaceholder) {
    ASSERT_TRUE(ui::CreateListView(216, 0, 20, 500, 200, "Name", 235));
    // An empty list without a placeholder draws nothing in its middle.
    EXPECT_EQ(drawnPixelsInTheMiddle(216), 0);
    ui::SetListPlaceholder(216, "Keine Treffer");
    EXPECT_EQ(ui::ListPlaceholder(216), "Keine Treffer");
    EXPECT_GT(drawnPixelsInTheMiddle(216), 0);
    ui::AddListRow(216, {"CreateWindow"});
    // Once the list has a row, the placeholder is no longer drawn, and that one row does not reach
    // the middle third.
    EXPECT_EQ(drawnPixelsInTheMiddle(216), 0);
}

TEST_F(ControlsTest, TheFirstDownKeyInAListSelectsItsFirstRow) {
    ASSERT_TRUE(ui::CreateListView(216, 0, 20, 500, 200, "Name", 235));
    // Also after the rows were replaced, with the list keeping the focus.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ui::ClearItems(216);
        ui::AddListRow(216, {"CreateWindow"});
        ui::AddListRow(216, {"ReadFile"});
        ui::SetFocus(216);
        driver::PressKey(216, "Down");
        EXPECT_EQ(ui::SelectedListRow(216), 0);
    }
}

}  // namespace
}  // namespace uitest
