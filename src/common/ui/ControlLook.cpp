#include "ControlLook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

namespace ui::detail {

QStyle* classicStyle() {
    static QPointer<QStyle> style;
    if (style.isNull()) {
        style = QStyleFactory::create(QStringLiteral("Windows"));
        if (style.isNull()) {
            return QApplication::style();
        }
        style->setParent(QApplication::instance());
    }
    return style.data();
}

void keepSelectionVisible(QAbstractItemView* view) {
    QPalette palette = view->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    }
    view->setPalette(palette);
}

void setSunkenEdge(QWidget* widget) {
    if (auto* frame = qobject_cast<QFrame*>(widget)) {
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    }
}

void fitLabelText(QLabel* label) {
    QFont font = QApplication::font();
    const QString text = label->text();
    // A paragraph in a wrapping label may wrap; lines the text breaks itself stay whole.
    const bool paragraph = label->wordWrap() && !text.contains(QLatin1Char('\n'));
    const int flags = Qt::TextExpandTabs | (paragraph ? Qt::TextWordWrap : 0);
    // Inside the frame, where a label has one.
    const QRect room = label->contentsRect();
    const auto fits = [&](const QFont& candidate) {
        const QRect needed = QFontMetrics(candidate).boundingRect(
            QRect(0, 0, room.width(), QWIDGETSIZE_MAX), flags, text);
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    int pixels = QFontInfo(font).pixelSize();
    // Smaller than three quarters of the normal size would no longer be easy to read.
    const int smallest = pixels * 3 / 4;
    while (pixels > smallest && !fits(font)) {
        font.setPixelSize(--pixels);
    }
    label->setFont(font);
}

void setDialogFont() {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    QApplication::setFont(font);
}

}  // namespace ui::detail
