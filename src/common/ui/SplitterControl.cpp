/*
 * Lays out two optional child widgets on either side of a draggable bar; "vertical" means the
 * sides sit left and right with an upright bar. The position asked for by setPosition is kept
 * unclamped in m_requested. Every layout clamps it afresh between the two minimums, so a request
 * that does not fit comes back into force when the widget grows. A drag stores an already clamped
 * value instead.
 */
#include "SplitterControl.h"

#include <QMouseEvent>

#include <algorithm>

namespace ui::detail {

// The draggable bar; it moves the splitter's position to follow the mouse.
class SplitterControl::Bar : public QWidget {
public:
    explicit Bar(SplitterControl* splitter) : QWidget(splitter), m_splitter(splitter) {
        // A vertical splitter moves the bar left and right, hence the horizontal split cursor.
        setCursor(splitter->isVertical() ? Qt::SplitHCursor : Qt::SplitVCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            // The grab offset is where in the bar the press landed, so the bar keeps that point
            // under the mouse instead of jumping its left or top edge there.
            m_grabOffset = along(event->position().toPoint());
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if ((event->buttons() & Qt::LeftButton) != 0) {
            const QPoint inSplitter = mapToParent(event->position().toPoint());
            // For example, with a grab offset of 2 and the mouse at 150 in splitter coordinates,
            // the requested position is 148.
            m_splitter->dragTo(along(inSplitter) - m_grabOffset);
        }
    }

private:
    int along(QPoint point) const { return m_splitter->isVertical() ? point.x() : point.y(); }

    SplitterControl* m_splitter;
    int m_grabOffset = 0;
};

SplitterControl::SplitterControl(QWidget* parent, bool vertical, QWidget* first, QWidget* second)
    : QWidget(parent),
      m_vertical(vertical),
      m_first(first),
      m_second(second),
      m_bar(new Bar(this)) {
    // Either side may be nullptr, leaving that area empty; the sides are reparented so the
    // splitter places them.
    for (QWidget* side : {first, second}) {
        if (side != nullptr) {
            side->setParent(this);
            side->show();
        }
    }
    m_bar->show();
}

void SplitterControl::setPosition(int position) {
    m_requested = position;
    placeSides();
}

void SplitterControl::dragTo(int position) {
    // Storing the fitted value means a drag past a limit leaves no pending request that a later
    // resize would reapply.
    m_requested = fitted(position);
    placeSides();
}

void SplitterControl::setMinimums(int first, int second) {
    // Negative minimums count as zero.
    m_firstMinimum = std::max(0, first);
    m_secondMinimum = std::max(0, second);
    placeSides();
}

void SplitterControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeSides();
}

int SplitterControl::extent() const {
    return m_vertical ? width() : height();
}

int SplitterControl::fitted(int position) const {
    // The max is applied last, so when the widget is too small for both minimums the first side
    // keeps its minimum. For example, an extent of 300, a second minimum of 100 and a request of
    // 290 give 300 less the bar width less 100.
    const int largest = extent() - kBarWidth - m_secondMinimum;
    return std::max(std::min(position, largest), m_firstMinimum);
}

void SplitterControl::placeSides() {
    m_position = fitted(m_requested);
    const int secondStart = m_position + kBarWidth;
    // Clamped at zero, because the first minimum can push the second side's start past the end.
    const int secondExtent = std::max(0, extent() - secondStart);
    if (m_vertical) {
        const int h = height();
        if (m_first) {
            m_first->setGeometry(0, 0, m_position, h);
        }
        m_bar->setGeometry(m_position, 0, kBarWidth, h);
        if (m_second) {
            m_second->setGeometry(secondStart, 0, secondExtent, h);
        }
    } else {
        const int w = width();
        if (m_first) {
            m_first->setGeometry(0, 0, w, m_position);
        }
        m_bar->setGeometry(0, m_position, w, kBarWidth);
        if (m_second) {
            m_second->setGeometry(0, secondStart, w, secondExtent);
        }
    }
}

}  // namespace ui::detail
