#include "ListControl.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

namespace ui::detail {

ListControl::ListControl(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    forgoCurrentRow();
}

void ListControl::clearRows() {
    clear();
    forgoCurrentRow();
}

void ListControl::setPlaceholder(const QString& text) {
    m_placeholder = text;
    viewport()->update();
}

void ListControl::forgoCurrentRow() {
    // Marks "no current row" as chosen; otherwise gaining the focus by the keyboard makes the
    // first row current unselected, and the first Down key would select the second.
    setCurrentIndex(QModelIndex());
}

void ListControl::keyPressEvent(QKeyEvent* event) {
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && m_returnHandler) {
        m_returnHandler();
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void ListControl::paintEvent(QPaintEvent* event) {
    QTreeWidget::paintEvent(event);
    if (topLevelItemCount() > 0 || m_placeholder.isEmpty()) {
        return;
    }
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect(), Qt::AlignCenter, m_placeholder);
}

}  // namespace ui::detail
