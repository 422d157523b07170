#include "TreeControl.h"

#include "TreeModel.h"

#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace ui::detail {

TreeControl::TreeControl(QWidget* parent) : QTreeView(parent), m_model(new TreeModel(this)) {
    setModel(m_model);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    // Every row is one line of text in one font; the view then need not measure each row.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    forgoCurrentItem();
}

void TreeControl::clearItems() {
    // As a tree of widget items does, losing the current item is reported.
    selectionModel()->clear();
    m_model->clearItems();
    forgoCurrentItem();
}

void TreeControl::addItem(std::string_view ansiText, int level) {
    // New items wait outside the view until they are needed or the event loop runs: one
    // insertion of many items costs far less than many insertions of one.
    if (!m_model->hasUnpublished()) {
        QTimer::singleShot(0, this, [this] { publishItems(); });
    }
    m_model->append(ansiText, level);
}

int TreeControl::itemCount() const {
    return m_model->itemCount();
}

void TreeControl::forgoCurrentItem() {
    // Marks "no current item" as chosen, so that gaining the focus does not make the first item
    // current behind the program's back.
    setCurrentIndex(QModelIndex());
}

void TreeControl::publishItems() const {
    m_model->publish();
}

QModelIndex TreeControl::indexOfItem(int item) const {
    if (item < 0 || item >= itemCount()) {
        return {};
    }
    publishItems();
    return m_model->indexOfItem(item);
}

int TreeControl::itemOf(const QModelIndex& index) {
    return TreeModel::itemOf(index);
}

std::string TreeControl::itemText(int item) const {
    return item >= 0 && item < itemCount() ? std::string(m_model->text(item)) : std::string();
}

int TreeControl::levelOf(int item) const {
    return item >= 0 && item < itemCount() ? m_model->level(item) : 0;
}

void TreeControl::setItemExpanded(const QModelIndex& index, bool expanded) {
    scheduleDelayedItemsLayout();
    setExpanded(index, expanded);
}

void TreeControl::highlight(const QModelIndex& index) {
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
}

bool TreeControl::isCutOff(const QModelIndex& index) const {
    const QRect rect = visualRect(index);
    // The room the style leaves for the text: the cell within the viewport, less its margins.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int right = std::min(rect.right(), viewport()->width() - 1);
    const int room = right - rect.left() + 1 - 2 * margin;
    return fontMetrics().horizontalAdvance(index.data().toString()) > room;
}

void TreeControl::keyPressEvent(QKeyEvent* event) {
    if (m_copyHandler && event->matches(QKeySequence::Copy)) {
        m_copyHandler();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

bool TreeControl::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QTreeView::viewportEvent(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex found = indexAt(help->pos());
    if (found.isValid() && isCutOff(found)) {
        QToolTip::showText(help->globalPos(), found.data().toString(), viewport(),
                           visualRect(found));
    } else {
        QToolTip::hideText();
    }
    return true;
}

}  // namespace ui::detail
