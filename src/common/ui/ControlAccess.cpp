// Operations that every kind of control shares: existence, geometry, state and text.

#include "GuiThread.h"
#include "Registry.h"
#include "WidgetText.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace ui {
namespace {

using detail::ControlKind;
using detail::runOnGui;

// Runs `read` on the GUI thread with the control's current geometry. A number with no widget gives
// 0, so a missing control cannot be told apart from one at position or size zero.
template <typename Read>
int geometryValue(int control, Read read) {
    return runOnGui([&] {
        QWidget* widget = detail::controlWidget(control);
        return widget != nullptr ? read(widget->geometry()) : 0;
    });
}

// Must run on the GUI thread; SetText and PostText run it there. The widget is cast to the class
// that the registered kind is created with. An unknown number does nothing, and kinds not listed
// here (tree, list view, progress bar, splitter, adopted) ignore the text.
void applyText(int control, const std::string& text) {
    const detail::ControlEntry* entry = detail::findControl(control);
    if (entry == nullptr) {
        return;
    }
    QWidget* widget = entry->widget.data();
    switch (entry->kind) {
        case ControlKind::StringField:
            static_cast<QLineEdit*>(widget)->setText(text::ToQString(text));
            break;
        case ControlKind::Button:
            // The same text passes back through detail::fromActionText in GetText.
            static_cast<QPushButton*>(widget)->setText(detail::toActionText(text));
            break;
        case ControlKind::Label:
            static_cast<QLabel*>(widget)->setText(detail::toWidgetLines(text));
            break;
        case ControlKind::Frame:
            static_cast<QGroupBox*>(widget)->setTitle(text::ToQString(text));
            break;
        case ControlKind::Editor:
            static_cast<QPlainTextEdit*>(widget)->setPlainText(detail::toWidgetLines(text));
            break;
        case ControlKind::ComboBox: {
            auto* combo = static_cast<QComboBox*>(widget);
            // The text only selects an existing item with exactly that text. When no item matches,
            // the current item stays as it is and no item is added.
            const int index = combo->findText(text::ToQString(text), Qt::MatchExactly);
            if (index >= 0) {
                combo->setCurrentIndex(index);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace

bool ControlExists(int control) {
    return runOnGui([&] { return detail::findControl(control) != nullptr; });
}

void FreeControl(int control) {
    runOnGui([&] {
        // The widget is fetched before forgetControl drops the entry that maps the number to it.
        // For an unknown number it is nullptr, and deleting nullptr does nothing.
        QWidget* widget = detail::controlWidget(control);
        detail::forgetControl(control);
        delete widget;
    });
}

void ResizeControl(int control, int x, int y, int w, int h) {
    runOnGui([&] {
        QWidget* widget = detail::controlWidget(control);
        if (widget == nullptr) {
            return;
        }
        const QRect old = widget->geometry();
        // -1 keeps that coordinate as it is. For example, at (10, 20, 80, 24), ResizeControl(c,
        // -1, -1, 200, -1) gives (10, 20, 200, 24); so -1 itself can never be set.
        widget->setGeometry(x == -1 ? old.x() : x, y == -1 ? old.y() : y, w == -1 ? old.width() : w,
                            h == -1 ? old.height() : h);
    });
}

int ControlX(int control) {
    return geometryValue(control, [](const QRect& r) { return r.x(); });
}

int ControlY(int control) {
    return geometryValue(control, [](const QRect& r) { return r.y(); });
}

int ControlWidth(int control) {
    return geometryValue(control, [](const QRect& r) { return r.width(); });
}

int ControlHeight(int control) {
    return geometryValue(control, [](const QRect& r) { return r.height(); });
}

void DisableControl(int control, bool disabled) {
    runOnGui([&] {
        if (QWidget* widget = detail::controlWidget(control)) {
            widget->setEnabled(!disabled);
        }
    });
}

bool IsControlEnabled(int control) {
    return runOnGui([&] {
        QWidget* widget = detail::controlWidget(control);
        return widget != nullptr && widget->isEnabled();
    });
}

void SetFocus(int control) {
    runOnGui([&] {
        if (QWidget* widget = detail::controlWidget(control)) {
            widget->setFocus(Qt::OtherFocusReason);
            // A one-line field also selects all its text, so typing replaces it.
            if (auto* field = qobject_cast<QLineEdit*>(widget)) {
                field->selectAll();
            }
        }
    });
}

void SetControlFont(int control, int font) {
    runOnGui([&] {
        QWidget* widget = detail::controlWidget(control);
        const QFont* chosen = detail::findFont(font);
        // A font number that finds no font leaves the widget's font unchanged.
        if (widget != nullptr && chosen != nullptr) {
            widget->setFont(*chosen);
        }
    });
}

void SetText(int control, const std::string& text) {
    runOnGui([&] { applyText(control, text); });
}

void PostText(int control, const std::string& text) {
    // Unlike SetText, this does not wait for the GUI thread, so the control number and the text
    // are captured by value. applyText looks the control up again when it runs, so a control freed
    // in the meantime is left alone.
    detail::postLatestToGui(control, [control, text] { applyText(control, text); });
}

// This mirrors applyText kind by kind. Label lines are joined with "\r" and editor lines with
// "\r\n", and an unknown control gives an empty string.
std::string GetText(int control) {
    return runOnGui([&] {
        const detail::ControlEntry* entry = detail::findControl(control);
        if (entry == nullptr) {
            return std::string();
        }
        QWidget* widget = entry->widget.data();
        switch (entry->kind) {
            case ControlKind::StringField:
                return text::FromQString(static_cast<QLineEdit*>(widget)->text());
            case ControlKind::Button:
                return detail::fromActionText(static_cast<QPushButton*>(widget)->text());
            case ControlKind::Label:
                return detail::fromWidgetLines(static_cast<QLabel*>(widget)->text(), "\r");
            case ControlKind::Frame:
                return text::FromQString(static_cast<QGroupBox*>(widget)->title());
            case ControlKind::Editor: {
                // The raw text keeps non-breaking spaces, which toPlainText turns into spaces.
                QString text = static_cast<QPlainTextEdit*>(widget)->document()->toRawText();
                // toRawText separates paragraphs with U+2029, so they are turned into '\n' before
                // fromWidgetLines joins the lines with "\r\n".
                text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
                return detail::fromWidgetLines(text, "\r\n");
            }
            case ControlKind::ComboBox:
                return text::FromQString(static_cast<QComboBox*>(widget)->currentText());
            case ControlKind::Adopted:
                // Adopted controls are read through the callback given to AdoptControl; without
                // one, the text is empty.
                return entry->readText ? entry->readText() : std::string();
            default:
                return std::string();
        }
    });
}

}  // namespace ui
