#pragma once
// The tree control: a flat sequence of items in the order they were added, each of level 0 or
// 1; a level-1 item hangs under the nearest level-0 item before it. Item numbers stay those of
// the fully expanded tree. The items live in a TreeModel of its own.

#include <QTreeView>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace ui::detail {

class TreeModel;

class TreeControl : public QTreeView {
public:
    explicit TreeControl(QWidget* parent);

    void clearItems();
    void addItem(std::string_view ansiText, int level);
    int itemCount() const;
    // The index of an item; invalid when out of range. The items added so far are in the tree
    // when it returns.
    QModelIndex indexOfItem(int item) const;
    // The number of the item at `index`; -1 for an invalid index.
    static int itemOf(const QModelIndex& index);
    std::string itemText(int item) const;
    int levelOf(int item) const;
    // Expands or collapses an item. The rows are laid out once the event loop runs or the tree
    // is next asked where its rows are, so that expanding every item costs one layout.
    void setItemExpanded(const QModelIndex& index, bool expanded);
    // Selects the item alone without moving the current item.
    void highlight(const QModelIndex& index);
    // Called for the copy key instead of copying the current item's text.
    void setCopyHandler(std::function<void()> handler) { m_copyHandler = std::move(handler); }
    // Whether the item's text is too wide for the tree and shown cut off.
    bool isCutOff(const QModelIndex& index) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A cut-off item shows its whole text as its tooltip.
    bool viewportEvent(QEvent* event) override;

private:
    void forgoCurrentItem();
    // Puts the items added since the last call into the tree in one step.
    void publishItems() const;

    TreeModel* m_model;
    std::function<void()> m_copyHandler;
};

}  // namespace ui::detail
