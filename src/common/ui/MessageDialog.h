#pragma once
// The message box of the programs: an icon, the text and the buttons, owned by a window. It is
// as wide as its longest line needs, up to five eighths of the screen; only a longer line wraps,
// as the message boxes of the desktop the programs were made for do. A question is answered
// from the keyboard with J or N, alone or with Alt. GUI thread.

#include "common/ui/Dialogs.h"

#include <QDialog>

class QLabel;

namespace ui::detail {

class MessageDialog : public QDialog {
public:
    MessageDialog(QWidget* owner, const QString& title, const QString& text, MessageIcon icon,
                  MessageButtons buttons);

    // Shows the box until a button is pressed and returns its answer.
    Answer ask();
    // The button pressed; before that, what closing the box would answer.
    Answer answer() const { return m_answer; }

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void answer(Answer given);

    MessageButtons m_buttons;
    QLabel* m_text;
    Answer m_answer;
};

}  // namespace ui::detail
