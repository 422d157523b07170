// Message boxes and the open-file dialog, each passing through the dialog seam first.

#include "common/ui/Dialogs.h"
#include "DialogSeam.h"
#include "GuiThread.h"
#include "MessageDialog.h"
#include "Registry.h"
#include "WidgetText.h"
#include "Window.h"
#include "common/text/AnsiText.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace ui {
namespace {

using detail::runOnGui;

// Queued answers are used in order, whatever the buttons. With an empty queue, an Ok-only box
// answers Ok and every other box answers No.
Answer scriptedAnswer(MessageButtons buttons) {
    auto& answers = detail::dialogScript().answers;
    if (answers.empty()) {
        return buttons == MessageButtons::Ok ? Answer::Ok : Answer::No;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

// Gives the focus back to the control that had it before a message box, when it is still there
// to take it; the desktop would leave it on its window's first control, or on no window at all.
void restoreFocus(const QPointer<QWidget>& focused) {
    // The pointer is null when the widget was destroyed while the box was open.
    if (focused.isNull() || !focused->isVisible() || !focused->isEnabled()) {
        return;
    }
    focused->activateWindow();
    focused->setFocus(Qt::OtherFocusReason);
}

// "Label|pattern|Label|pattern" to Qt's "Label (pattern);;Label (pattern)".
QString qtFileFilter(const std::string& pattern) {
    // For example, "Text|*.txt;*.log|All|*" becomes "Text (*.txt *.log);;All (*)". A trailing
    // label with no pattern is dropped, and a label that already ends with "(*.txt)" is not given
    // a second suffix.
    const QStringList parts = text::ToQString(pattern).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString label = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString suffix = QStringLiteral("(%1)").arg(patterns);
        filters.append(label.endsWith(suffix) ? label : QStringLiteral("%1 %2").arg(label, suffix));
    }
    return filters.join(QStringLiteral(";;"));
}

std::string showFileDialog(const std::string& title, const std::string& startPath,
                           const std::string& pattern) {
    // Restored after the dialog closes, so choosing a file leaves the process's current directory
    // as it was.
    const QString workingDirectory = QDir::currentPath();
    QFileDialog dialog(detail::frontWindow(), text::ToQString(title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A name that does not exist may be typed; the caller checks it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(qtFileFilter(pattern));
    if (!startPath.empty()) {
        // A directory opens as the starting folder. Otherwise its folder is opened when it exists,
        // and the file name is preselected either way.
        const QFileInfo start(text::DiskPath(startPath));
        if (start.isDir()) {
            dialog.setDirectory(start.absoluteFilePath());
        } else {
            if (start.dir().exists()) {
                dialog.setDirectory(start.absolutePath());
            }
            dialog.selectFile(start.fileName());
        }
    }
    std::string chosen;
    // A cancelled dialog, or one with no selected file, gives an empty string.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        chosen = text::FromQString(dialog.selectedFiles().first());
    }
    QDir::setCurrent(workingDirectory);
    return chosen;
}

}  // namespace

Answer MessageBox(const std::string& title, const std::string& text, MessageIcon icon,
                  MessageButtons buttons) {
    return runOnGui([&] {
        detail::DialogScript& script = detail::dialogScript();
        detail::Window* owner = detail::frontWindow();
        if (script.active) {
            script.shown.push_back(
                {title, text, icon, buttons, owner != nullptr ? owner->number() : -1});
            return scriptedAnswer(buttons);
        }
        if (QCoreApplication::instance() == nullptr) {
            // Without an application object no box can be shown, so the default answer of an empty
            // script queue is returned.
            return buttons == MessageButtons::Ok ? Answer::Ok : Answer::No;
        }
        // Captured before the box takes the focus, so it can be given back afterwards.
        const QPointer<QWidget> focused = QApplication::focusWidget();
        detail::MessageDialog box(owner, text::ToQString(title), detail::toWidgetLines(text), icon,
                                  buttons);
        const Answer answer = box.ask();
        restoreFocus(focused);
        return answer;
    });
}

// Returns without waiting for an answer; `answered` is called later, once the box closes. Under a
// script with keepBoxesOpen, it waits for AnswerOpenMessageBox.
void ShowMessageBox(const std::string& title, const std::string& text, MessageIcon icon,
                    MessageButtons buttons, BoxStanding standing,
                    std::function<void(Answer)> answered) {
    runOnGui([&] {
        detail::DialogScript& script = detail::dialogScript();
        detail::Window* owner = detail::frontWindow();
        if (script.active) {
            script.shown.push_back(
                {title, text, icon, buttons, owner != nullptr ? owner->number() : -1});
            if (script.keepBoxesOpen) {
                script.openBoxes.push_back(std::move(answered));
            } else {
                answered(scriptedAnswer(buttons));
            }
            return;
        }
        if (QCoreApplication::instance() == nullptr) {
            answered(buttons == MessageButtons::Ok ? Answer::Ok : Answer::No);
            return;
        }
        const QPointer<QWidget> focused = QApplication::focusWidget();
        auto* box = new detail::MessageDialog(owner, text::ToQString(title),
                                              detail::toWidgetLines(text), icon, buttons);
        // The box is deleted after it closes. finished is emitted before that deletion, so
        // box->answer() can still be read in the handler.
        box->setAttribute(Qt::WA_DeleteOnClose);
        // OverEverything blocks input to every other window; otherwise the other windows stay
        // usable while the box is open.
        box->setWindowModality(standing == BoxStanding::OverEverything ? Qt::ApplicationModal
                                                                       : Qt::NonModal);
        QObject::connect(box, &QDialog::finished, box,
                         [box, focused, answered = std::move(answered)] {
                             restoreFocus(focused);
                             answered(box->answer());
                         });
        box->show();
    });
}

std::string OpenFileDialog(const std::string& title, const std::string& startPath,
                           const std::string& pattern) {
    return runOnGui([&] {
        detail::DialogScript& script = detail::dialogScript();
        if (script.active) {
            // Each scripted request is recorded. An empty answer queue gives an empty string, as a
            // cancelled dialog does.
            script.fileRequests.push_back({title, startPath, pattern});
            if (script.files.empty()) {
                return std::string();
            }
            std::string answer = script.files.front();
            script.files.pop_front();
            return answer;
        }
        if (QCoreApplication::instance() == nullptr) {
            return std::string();
        }
        return showFileDialog(title, startPath, pattern);
    });
}

}  // namespace ui
