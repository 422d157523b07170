/*
 * Builds a modal message box: an optional style icon, a selectable plain-text label and a centred
 * row of buttons. The constructor picks the window flags from the button set, so only an OK box
 * has a close button. It sizes the text to its longest line and wraps it only past five eighths of
 * the owner's screen. Button clicks and the bare J and N keys all go through answer(), which
 * stores the choice and accepts. ask() runs the box and returns that stored choice; reject()
 * ignores Escape and closing while a Yes/No question is open.
 */
#include "MessageDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace ui::detail {
namespace {

// Information and None both fall through to the information pixmap; the constructor never asks for
// None, because it draws no icon then.
QStyle::StandardPixmap standardIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error:
            return QStyle::SP_MessageBoxCritical;
        case MessageIcon::Warning:
            return QStyle::SP_MessageBoxWarning;
        case MessageIcon::Question:
            return QStyle::SP_MessageBoxQuestion;
        case MessageIcon::Information:
        case MessageIcon::None:
            break;
    }
    return QStyle::SP_MessageBoxInformation;
}

Qt::WindowFlags boxFlags(MessageButtons buttons) {
    // With CustomizeWindowHint only the hints named here apply, so a question box gets a title bar
    // but no close or system-menu button.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // A box that asks has to be answered; only a box with OK alone can be closed.
    if (buttons == MessageButtons::Ok) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    return flags;
}

// The text width above which lines wrap.
int widestText(const QWidget* near) {
    // Without an owner the primary screen is used, and without any screen a width of 1024 is
    // assumed; for example, 1920 pixels gives a limit of 1920 * 5 / 8 = 1200.
    const QScreen* screen = near != nullptr ? near->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen != nullptr ? screen->availableGeometry().width() : 1024;
    return screenWidth * 5 / 8;
}

}  // namespace

MessageDialog::MessageDialog(QWidget* owner, const QString& title, const QString& text,
                             MessageIcon icon, MessageButtons buttons)
    : QDialog(owner, boxFlags(buttons)),
      m_buttons(buttons),
      m_text(new QLabel(text, this)),
      m_answer(buttons == MessageButtons::Ok ? Answer::Ok : Answer::No) {
    setWindowTitle(title);
    // Plain text makes any markup-like characters in the message show literally.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    int longestLine = 0;
    // Each line is measured on its own, because the label's width follows its longest line. For
    // example, lines of 300 and 1500 pixels on a 1200 limit turn on wrapping, and the minimum
    // width keeps the wrapped text at the full 1200.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        longestLine = std::max(longestLine, m_text->fontMetrics().horizontalAdvance(line));
    }
    const int widest = widestText(owner);
    if (longestLine > widest) {
        m_text->setWordWrap(true);
        m_text->setMinimumWidth(widest);
    }

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    if (icon != MessageIcon::None) {
        auto* picture = new QLabel(this);
        // The icon takes the size the style prescribes for message boxes, so it matches the
        // platform's own boxes.
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picture->setPixmap(style()->standardIcon(standardIcon(icon), nullptr, this).pixmap(size));
        picture->setAlignment(Qt::AlignTop);
        body->addWidget(picture, 0, Qt::AlignTop);
    }
    // Stretch 1 gives all extra width to the text, not to the icon.
    body->addWidget(m_text, 1);

    auto* row = new QHBoxLayout;
    // Stretches on both sides of the buttons centre them in the row.
    row->addStretch();
    // "&" marks the access key of Ja and Nein, which Alt with J or N presses.
    const auto addButton = [this, row](const char* caption, Answer given) {
        auto* button = new QPushButton(QString::fromUtf8(caption), this);
        // Every button, No included, ends in accept(), so exec's result code never tells the
        // answers apart; only m_answer does.
        connect(button, &QPushButton::clicked, this, [this, given] { answer(given); });
        row->addWidget(button);
        return button;
    };
    // An OK box has exactly one button; any other button set gets Ja followed by Nein.
    QPushButton* first =
        buttons == MessageButtons::Ok ? addButton("OK", Answer::Ok) : addButton("&Ja", Answer::Yes);
    QPushButton* preferred = first;
    if (buttons != MessageButtons::Ok) {
        QPushButton* no = addButton("&Nein", Answer::No);
        // Only YesNoDefaultNo moves the default to Nein; the other question variants keep Ja as
        // default.
        if (buttons == MessageButtons::YesNoDefaultNo) {
            preferred = no;
        }
    }
    // The focus starts on the default button, so that Return presses it.
    preferred->setDefault(true);
    preferred->setFocus();
    row->addStretch();

    auto* layout = new QVBoxLayout(this);
    // The fixed size constraint ties the dialog to its layout's size hint, so the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(body);
    layout->addSpacing(8);
    layout->addLayout(row);
}

Answer MessageDialog::ask() {
    // exec() blocks in a nested event loop until answer() or an accepted reject() ends it.
    exec();
    return m_answer;
}

void MessageDialog::answer(Answer given) {
    m_answer = given;
    accept();
}

// Bare J and N answer only question boxes. A modifier other than the keypad flag, such as Shift+J,
// falls through to QDialog. QDialog handles Return for the default button and Escape through
// reject().
void MessageDialog::keyPressEvent(QKeyEvent* event) {
    // With Alt the letters are the buttons' access keys.
    const bool letter = m_buttons != MessageButtons::Ok &&
                        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (letter && event->key() == Qt::Key_J) {
        answer(Answer::Yes);
    } else if (letter && event->key() == Qt::Key_N) {
        answer(Answer::No);
    } else {
        QDialog::keyPressEvent(event);
    }
}

void MessageDialog::reject() {
    // Escape and the close box answer OK; a question waits for Yes or No.
    if (m_buttons == MessageButtons::Ok) {
        QDialog::reject();
    }
}

}  // namespace ui::detail
