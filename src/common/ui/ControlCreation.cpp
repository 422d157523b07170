// Creation of the numbered controls and the wiring of their signals to the event queue.

#include "ControlCreation.h"
#include "AnsiLineValidator.h"
#include "ControlLook.h"
#include "EventQueue.h"
#include "GuiThread.h"
#include "ListControl.h"
#include "Registry.h"
#include "SegmentedProgressBar.h"
#include "SplitterControl.h"
#include "TreeControl.h"
#include "WidgetText.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Events.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include <utility>

namespace ui {
namespace {

using detail::ControlKind;
using detail::createControl;
using detail::placeControl;
using detail::queueControlEvent;
using detail::runOnGui;

// Reports the context-menu requests of an adopted widget and lets the widget handle them as
// usual. Mouse requests arrive at the viewport of a scroll area; the scroll area itself only
// counts keyboard requests, because a mouse request the viewport ignores is passed on to it.
class ContextMenuReporter : public QObject {
public:
    // Parented to the widget, so it is deleted with it. When the widget is a scroll area, its
    // viewport is watched as well.
    ContextMenuReporter(int control, QWidget* widget) : QObject(widget), m_control(control) {
        m_scrollArea = qobject_cast<QAbstractScrollArea*>(widget);
        widget->installEventFilter(this);
        if (m_scrollArea != nullptr) {
            m_scrollArea->viewport()->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu) {
            const auto* request = static_cast<QContextMenuEvent*>(event);
            // For example, a right click in a tree's viewport is counted at the viewport. If the
            // viewport ignores it, it reaches the scroll area with reason Mouse and is skipped, so
            // one click queues one RightClick. The menu key reaches the scroll area with reason
            // Keyboard and is counted.
            const bool passedOnFromViewport = m_scrollArea != nullptr && watched == m_scrollArea &&
                                              request->reason() == QContextMenuEvent::Mouse;
            if (!passedOnFromViewport) {
                queueControlEvent(m_control, ControlEventType::RightClick);
            }
        }
        // Returning false lets the event go on to the widget.
        return false;
    }

private:
    int m_control;
    QAbstractScrollArea* m_scrollArea = nullptr;
};

// Reports the Down key of a one-line field, which the field itself has no use for.
class DownKeyReporter : public QObject {
public:
    // Parented to the field, so it is deleted with it.
    DownKeyReporter(int control, QWidget* field) : QObject(field), m_control(control) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Down &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                queueControlEvent(m_control, ControlEventType::Down);
            }
        }
        return false;
    }

private:
    int m_control;
};

// Queues a control event of `type` each time `widget` emits `signal`.
template <typename Widget, typename Signal>
void report(Widget* widget, Signal signal, int control, ControlEventType type) {
    // The widget is the connection's context, so the connection ends when the widget is destroyed.
    // Any arguments of the signal are ignored.
    QObject::connect(widget, signal, widget, [control, type] { queueControlEvent(control, type); });
}

}  // namespace

// Returns false when the control's window does not exist. A control already made under this number
// is freed first.
bool CreateStringField(int control, int x, int y, int w, int h, const std::string& text,
                       unsigned flags) {
    return createControl(control, [&](QWidget* parent) {
        auto* field = new QLineEdit(parent);
        if ((flags & kAnsiLine) != 0) {
            field->setValidator(new detail::AnsiLineValidator(field));
        }
        // The text is set before textChanged is connected, so the initial text queues no Change
        // event.
        field->setText(text::ToQString(text));
        field->setReadOnly((flags & kReadOnly) != 0);
        report(field, &QLineEdit::textChanged, control, ControlEventType::Change);
        report(field, &QLineEdit::returnPressed, control, ControlEventType::Return);
        new DownKeyReporter(control, field);
        placeControl(control, field, ControlKind::StringField, x, y, w, h);
    });
}

bool CreateButton(int control, int x, int y, int w, int h, const std::string& text) {
    return createControl(control, [&](QWidget* parent) {
        auto* button = new QPushButton(detail::toActionText(text), parent);
        button->setAutoDefault(false);
        report(button, &QPushButton::clicked, control, ControlEventType::Click);
        placeControl(control, button, ControlKind::Button, x, y, w, h);
    });
}

bool CreateTree(int control, int x, int y, int w, int h) {
    return createControl(control, [&](QWidget* parent) {
        auto* tree = new detail::TreeControl(parent);
        tree->setStyle(detail::classicStyle());
        detail::keepSelectionVisible(tree);
        tree->setCopyHandler([control] { queueControlEvent(control, ControlEventType::Copy); });
        // Change follows the current item of the selection model, not the set of selected items.
        report(tree->selectionModel(), &QItemSelectionModel::currentChanged, control,
               ControlEventType::Change);
        report(tree, &QAbstractItemView::clicked, control, ControlEventType::Click);
        report(tree, &QAbstractItemView::doubleClicked, control, ControlEventType::DoubleClick);
        QObject::connect(tree, &QWidget::customContextMenuRequested, tree,
                         [control, tree](const QPoint& position) {
                             if (const QModelIndex item = tree->indexAt(position); item.isValid()) {
                                 // The item under the pointer becomes current first, which emits
                                 // currentChanged, so a Change event is queued before the
                                 // RightClick. A click on empty space keeps the current item but
                                 // still queues RightClick.
                                 tree->setCurrentIndex(item);
                             }
                             queueControlEvent(control, ControlEventType::RightClick);
                         });
        placeControl(control, tree, ControlKind::Tree, x, y, w, h);
    });
}

bool CreateListView(int control, int x, int y, int w, int h, const std::string& firstColumn,
                    int firstColumnWidth) {
    return createControl(control, [&](QWidget* parent) {
        auto* list = new detail::ListControl(parent);
        list->setReturnHandler([control] { queueControlEvent(control, ControlEventType::Return); });
        list->setHeaderLabels({text::ToQString(firstColumn)});
        // Only the first column is made here; AddListColumn appends the others.
        list->setColumnWidth(0, firstColumnWidth);
        detail::keepSelectionVisible(list);
        report(list, &QTreeWidget::itemSelectionChanged, control, ControlEventType::Selection);
        report(list, &QTreeWidget::itemClicked, control, ControlEventType::Click);
        report(list, &QTreeWidget::itemDoubleClicked, control, ControlEventType::DoubleClick);
        placeControl(control, list, ControlKind::ListView, x, y, w, h);
    });
}

// Appends a column at index columnCount(): a list with two columns gets column 2 with `title` and
// `width`. It does nothing when controlAs finds no list view under that number.
void AddListColumn(int control, const std::string& title, int width) {
    runOnGui([&] {
        auto* list = detail::controlAs<QTreeWidget>(control, ControlKind::ListView);
        if (list == nullptr) {
            return;
        }
        const int column = list->columnCount();
        list->setColumnCount(column + 1);
        list->headerItem()->setText(column, text::ToQString(title));
        list->setColumnWidth(column, width);
    });
}

bool CreateComboBox(int control, int x, int y, int w, int h) {
    return createControl(control, [&](QWidget* parent) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(false);
        // Adding the first item to an empty combo box makes it current and emits
        // currentIndexChanged, which queues a Change.
        report(combo, &QComboBox::currentIndexChanged, control, ControlEventType::Change);
        placeControl(control, combo, ControlKind::ComboBox, x, y, w, h);
    });
}

bool CreateEditor(int control, int x, int y, int w, int h) {
    return createControl(control, [&](QWidget* parent) {
        auto* editor = new QPlainTextEdit(parent);
        // Long lines scroll sideways instead of wrapping.
        editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        report(editor, &QPlainTextEdit::textChanged, control, ControlEventType::Change);
        placeControl(control, editor, ControlKind::Editor, x, y, w, h);
    });
}

bool CreateFrame(int control, int x, int y, int w, int h, const std::string& caption) {
    return createControl(control, [&](QWidget* parent) {
        auto* frame = new QGroupBox(text::ToQString(caption), parent);
        placeControl(control, frame, ControlKind::Frame, x, y, w, h);
        // Lowered after it is placed, so the frame sits below the controls already made in the
        // same parent, and the controls inside its area stay visible and clickable.
        frame->lower();
    });
}

bool CreateLabel(int control, int x, int y, int w, int h, const std::string& text, unsigned flags) {
    return createControl(control, [&](QWidget* parent) {
        auto* label = new QLabel(parent);
        // Plain text, so markup-like characters in the text are shown as they are.
        label->setTextFormat(Qt::PlainText);
        label->setText(detail::toWidgetLines(text));
        const Qt::Alignment horizontal =
            (flags & kRightAligned) != 0 ? Qt::AlignRight : Qt::AlignLeft;
        label->setAlignment(horizontal | Qt::AlignTop);
        label->setWordWrap((flags & kWrap) != 0);
        if ((flags & kSunkenEdge) != 0) {
            detail::setSunkenEdge(label);
        }
        placeControl(control, label, ControlKind::Label, x, y, w, h);
    });
}

bool CreateProgressBar(int control, int x, int y, int w, int h, int minimum, int maximum,
                       unsigned flags) {
    return createControl(control, [&](QWidget* parent) {
        // kSmooth selects Qt's plain bar; otherwise the segmented bar is used.
        QProgressBar* bar = (flags & kSmooth) != 0 ? new QProgressBar(parent)
                                                   : new detail::SegmentedProgressBar(parent);
        bar->setTextVisible(false);
        placeControl(control, bar, ControlKind::ProgressBar, x, y, w, h);
        // Called after placeControl, because SetProgressRange finds the bar by its number in the
        // registry.
        SetProgressRange(control, minimum, maximum);
    });
}

bool CreateSplitter(int control, int x, int y, int w, int h, int first, int second,
                    unsigned flags) {
    return createControl(control, [&](QWidget* parent) {
        QWidget* firstSide = detail::controlWidget(first);
        QWidget* secondSide = detail::controlWidget(second);
        // Both sides must already be controls; otherwise nothing is made and the creation returns
        // false.
        if (firstSide == nullptr || secondSide == nullptr) {
            return false;
        }
        const bool vertical = (flags & kVerticalBar) != 0;
        auto* splitter = new detail::SplitterControl(parent, vertical, firstSide, secondSide);
        placeControl(control, splitter, ControlKind::Splitter, x, y, w, h);
        // The bar starts in the middle of the splitter's length along its direction: for a
        // vertical splitter with w = 300, the position is (300 - kBarWidth) / 2, rounded down.
        splitter->setPosition(((vertical ? w : h) - detail::SplitterControl::kBarWidth) / 2);
        return true;
    });
}

// Takes ownership of `widget`: when adoption fails, including when the control's window does not
// exist, the widget is deleted. A null widget returns false.
bool AdoptControl(int control, QWidget* widget, int x, int y, int w, int h,
                  std::function<std::string()> readText) {
    return runOnGui([&] {
        if (widget == nullptr) {
            return false;
        }
        const bool adopted = createControl(control, [&](QWidget* parent) {
            // setParent hides the widget; placeControl shows it again.
            widget->setParent(parent);
            new ContextMenuReporter(control, widget);
            placeControl(control, widget, ControlKind::Adopted, x, y, w, h, std::move(readText));
        });
        if (!adopted) {
            delete widget;
        }
        return adopted;
    });
}

QWidget* ParentForControl(int control) {
    return runOnGui([&] { return detail::controlParent(control); });
}

QWidget* ControlWidget(int control) {
    return runOnGui([&] { return detail::controlWidget(control); });
}

namespace detail {

QWidget* prepareControl(int control) {
    if (findControl(control) != nullptr) {
        // FreeControl deletes the old widget and forgets its entry, so the number can be
        // registered again.
        FreeControl(control);
    }
    return controlParent(control);
}

void placeControl(int control, QWidget* widget, ControlKind kind, int x, int y, int w, int h,
                  std::function<std::string()> readText) {
    widget->setGeometry(x, y, w, h);
    widget->show();
    registerControl(control, widget, kind, std::move(readText));
}

}  // namespace detail
}  // namespace ui
