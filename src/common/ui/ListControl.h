#pragma once
// The report list: rows of cells under column headers, one selected row, whole rows selected.
// Return on it is the list's own: it is reported, not passed on to the window. An empty list
// can show a text in its middle. GUI thread.

#include <QString>
#include <QTreeWidget>

#include <functional>
#include <utility>

namespace ui::detail {

class ListControl : public QTreeWidget {
public:
    explicit ListControl(QWidget* parent);

    // Removes every row; afterwards no row is current, so that the first Down key goes to the
    // first row.
    void clearRows();
    void setReturnHandler(std::function<void()> handler) { m_returnHandler = std::move(handler); }
    const QString& placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void forgoCurrentRow();

    std::function<void()> m_returnHandler;
    QString m_placeholder;
};

}  // namespace ui::detail
