/*
 * Helpers for tests that start Quellhort in the fixture's program directory and drive its windows.
 * Each driver step gives one input to the UI test layer and then calls settle(). settle passes
 * queued events to shell::HandleEvent until none remain, so the next read sees the state after
 * that input. The readers return trees, lists, column headers, viewer text and window centres as
 * plain values. The file helpers pass bytes through the base fixture's writeFile and readFile
 * without converting them.
 */
#include "LibraryWindowFixture.h"

#include "EventLoop.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Events.h"

#include <Qsci/qsciscintilla.h>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidget>

#include <cstdlib>

namespace testsupport {

void LibraryWindowFixture::startQuellhort(bool administrator) {
    // The program and its settings are written before start(), so the started program reads them.
    // The administrator flag becomes 1 or 0.
    installProgram();
    writeSettings(QStringLiteral("[Einstellungen]\r\nPBPfad = /opt/pb/purebasic\r\n"
                                 "Administratormodus = %1\r\n")
                      .arg(administrator ? 1 : 0)
                      .toUtf8());
    ASSERT_TRUE(start());
    settle();
}

void LibraryWindowFixture::settle() {
    // Handling events may queue new ones, so each round takes the whole queue again. After 20
    // rounds that are not empty, the test fails instead of looping.
    for (int round = 0; round < 20; ++round) {
        const std::vector<ui::Event> events = ui::testing::TakeEvents();
        if (events.empty()) {
            return;
        }
        for (const ui::Event& event : events) {
            // When HandleEvent returns false, the assertion fails and settle returns at once.
            ASSERT_TRUE(shell::HandleEvent(event)) << "the event loop ended";
        }
    }
    FAIL() << "events keep coming";
}

void LibraryWindowFixture::writeLibraryFile(const QString& relative, const std::string& ansiBytes) {
    writeFile(relative, QByteArray::fromStdString(ansiBytes));
}

std::string LibraryWindowFixture::readLibraryFile(const QString& relative) const {
    const QByteArray bytes = readFile(relative);
    // The explicit size keeps every byte, including any after a zero byte.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::map<QString, QByteArray> LibraryWindowFixture::librarySnapshot() const {
    std::map<QString, QByteArray> snapshot;
    const QDir programDir(m_programDir);
    // Both folders are walked recursively, hidden entries included. Keys are relative to the
    // program directory, such as "Codes/a".
    for (const char* folder : {"Codes", "Einstellungen"}) {
        QDirIterator it(path(QString::fromUtf8(folder)),
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            const QString relative = programDir.relativeFilePath(entry.filePath());
            if (relative != QStringLiteral("Einstellungen/Bibliothek.lock")) {
                // "/" lets empty folders appear and be compared too.
                snapshot[relative] = entry.isDir() ? QByteArray("/") : readFile(relative);
            }
        }
    }
    return snapshot;
}

std::vector<std::string> LibraryWindowFixture::treeItems(int tree) {
    std::vector<std::string> items;
    for (int i = 0; i < ui::ItemCount(tree); ++i) {
        // A level-1 item with the text "a" becomes "1:a".
        items.push_back(std::to_string(ui::TreeItemLevel(tree, i)) + ":" +
                        ui::TreeItemText(tree, i));
    }
    return items;
}

std::vector<std::string> LibraryWindowFixture::listRows(int list) {
    std::vector<std::string> rows;
    for (int row = 0; row < ui::ItemCount(list); ++row) {
        // Only the first two columns are read.
        rows.push_back(ui::ListCellText(list, row, 0) + "|" + ui::ListCellText(list, row, 1));
    }
    return rows;
}

std::vector<std::string> LibraryWindowFixture::columnTitles(int list) {
    std::vector<std::string> titles;
    // A control that is not a QTreeWidget gives an empty result.
    if (auto* view = qobject_cast<QTreeWidget*>(ui::ControlWidget(list))) {
        for (int column = 0; column < view->columnCount(); ++column) {
            titles.push_back(text::FromQString(view->headerItem()->text(column)));
        }
    }
    return titles;
}

std::vector<int> LibraryWindowFixture::columnWidths(int list) {
    std::vector<int> widths;
    if (auto* view = qobject_cast<QTreeWidget*>(ui::ControlWidget(list))) {
        for (int column = 0; column < view->columnCount(); ++column) {
            widths.push_back(view->columnWidth(column));
        }
    }
    return widths;
}

void LibraryWindowFixture::type(int control, const std::string& ansiText) {
    ui::testing::TypeText(control, ansiText);
    settle();
}

void LibraryWindowFixture::paste(int control, const std::string& ansiText) {
    ui::SetText(control, ansiText);
    settle();
}

void LibraryWindowFixture::click(int control) {
    ui::testing::Click(control);
    settle();
}

void LibraryWindowFixture::command(int command) {
    ui::testing::TriggerCommand(command);
    settle();
}

void LibraryWindowFixture::returnIn(int control) {
    ui::testing::PressReturn(control);
    settle();
}

std::string LibraryWindowFixture::viewerText() {
    auto* viewer = qobject_cast<QsciScintilla*>(ui::ControlWidget(numbers::kViewer));
    // With no Scintilla viewer, the result is an empty string.
    return viewer != nullptr ? text::FromQString(viewer->text()) : std::string();
}

bool LibraryWindowFixture::isCentredOn(int window, int over) {
    // Window 3 over window 1 looks up controls 301 and 101. If either is missing, the answer is
    // false.
    QWidget* inner = ui::ParentForControl(window * 100 + 1);
    QWidget* outer = ui::ParentForControl(over * 100 + 1);
    if (inner == nullptr || outer == nullptr) {
        return false;
    }
    const QPoint a = inner->window()->geometry().center();
    const QPoint b = outer->window()->geometry().center();
    // Integer centres of two windows that differ in size by an odd number of pixels cannot line up
    // exactly. Allowing 1 pixel on each axis covers that.
    return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1;
}

}  // namespace testsupport
