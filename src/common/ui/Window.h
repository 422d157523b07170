#pragma once
// A numbered top-level window. Its controls live in a client widget placed at absolute
// positions. A main window puts its menu bar above the client area, and its toolbar (top) and
// status bar (bottom) inside the client area; they follow the width by themselves.
//
// A dialog is owned by its owner window: it stays above it and goes with it. A window disabled
// under a dialog only stops taking input (see InputBlocker.h); it keeps its look, as owner
// windows do on the desktop the programs were made for.

#include <QSize>
#include <QWidget>

class QKeyEvent;
class QLabel;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QToolBar;

namespace ui::detail {

class Window : public QWidget {
public:
    // The opening size is not reported as a resize. `owner` is the owning window of a dialog.
    Window(int number, unsigned flags, QSize innerSize, Window* owner = nullptr);

    int number() const { return m_number; }
    unsigned flags() const { return m_flags; }
    bool hasFlag(unsigned flag) const { return (m_flags & flag) != 0; }
    QWidget* client() const { return m_client; }

    QMenuBar* menuBar() const { return m_menuBar; }
    QToolBar* toolBar() const { return m_toolBar; }
    QStatusBar* statusBar() const { return m_statusBar; }
    QLabel* statusField() const { return m_statusField; }
    // Each replaces a bar made before.
    QMenuBar* createMenuBar();
    QToolBar* createToolBar(int iconSize);
    QStatusBar* createStatusBar();

    int menuBarHeight() const;
    int toolBarHeight() const;
    int statusBarHeight() const;
    // Places the bars and the client area; called after the bars changed their content.
    void layoutBars();

    // Inner size changes made by the program; a window without a resizable frame keeps the new
    // size fixed.
    void setInnerSize(int width, int height);

    // The buttons that Return and Escape press (Keys.h); 0 for none.
    void setReturnButton(int button) { m_returnButton = button; }
    void setEscapeButton(int button) { m_escapeButton = button; }

    // Whether the window takes input from the user.
    bool takesInput() const { return m_takesInput; }
    void setTakesInput(bool takesInput) { m_takesInput = takesInput; }

    // Order of opening, to find the newest window.
    unsigned long openingOrder() const { return m_openingOrder; }
    // Whether it has been shown before (a centred window is placed at its first showing).
    bool wasShown() const { return m_wasShown; }
    void markShown() { m_wasShown = true; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Return and Escape that no control of the window took.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The button that a key left to the window presses, or nullptr.
    QPushButton* buttonForKey(const QKeyEvent* event) const;

    int m_number;
    unsigned m_flags;
    QWidget* m_client;
    QMenuBar* m_menuBar = nullptr;
    QToolBar* m_toolBar = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_statusField = nullptr;
    QSize m_reportedSize;
    int m_returnButton = 0;
    int m_escapeButton = 0;
    bool m_takesInput = true;
    bool m_wasShown = false;
    unsigned long m_openingOrder;
};

}  // namespace ui::detail
