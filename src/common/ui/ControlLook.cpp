/*
 * Gives controls their shared looks: one lazily made classic style that every caller shares, a
 * palette change for item views, a sunken frame and the application-wide dialog font.
 */
#include "ControlLook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFrame>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

namespace ui::detail {

QStyle* classicStyle() {
    static QPointer<QStyle> style;
    if (style.isNull()) {
        // The style is held in a QPointer and parented to the application, so it is made once,
        // deleted with the application, and made again if it is ever deleted; when the factory has
        // no such style, the application's own style is returned and creation is tried again at
        // the next call.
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

void setDialogFont() {
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(10);
    QApplication::setFont(font);
}

}  // namespace ui::detail
