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

void fitLabelLines(QLabel* label) {
    QFont font = QApplication::font();
    const QString text = label->text();
    const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    // A label with room for more lines than its text has is laid out to wrap.
    if (label->height() >= (lines + 1) * QFontMetrics(font).lineSpacing()) {
        label->setFont(font);
        return;
    }
    const auto widestLine = [&text](const QFont& candidate) {
        return QFontMetrics(candidate)
            .boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), Qt::TextExpandTabs, text)
            .width();
    };
    int pixels = QFontInfo(font).pixelSize();
    // Smaller than three quarters of the normal size would no longer be easy to read.
    const int smallest = pixels * 3 / 4;
    while (pixels > smallest && widestLine(font) > label->width()) {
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
