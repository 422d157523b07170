#pragma once
// The items of a tree control, kept compactly: the texts as ANSI bytes in one block, and per
// item where its text ends, its level and how it hangs in the tree. A level-0 item (or one
// before any level-0 item) is a top row; any other hangs under the nearest top row before it,
// so the children of a top row are the items between it and the next one. A library of a
// hundred thousand codes takes a few megabytes, and Qt builds nothing per item until a row is
// shown. GUI thread only.

#include <QAbstractItemModel>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui::detail {

class TreeModel : public QAbstractItemModel {
public:
    using QAbstractItemModel::QAbstractItemModel;

    // Removes every item; views forget their rows, current item and selection.
    void clearItems();
    // Adds an item at the end. Views see it only after publish(), so that many items added in
    // a row reach them in one step.
    void append(std::string_view ansiText, int level);
    // Shows the items appended since the last call.
    void publish();
    bool hasUnpublished() const { return m_published < m_items.size(); }

    int itemCount() const { return static_cast<int>(m_items.size()); }
    std::string_view text(int item) const;
    int level(int item) const { return m_items[static_cast<std::size_t>(item)].level; }
    // The index of a published item; invalid for any other number.
    QModelIndex indexOfItem(int item) const;
    // The item number of an index of this model; -1 for an invalid one.
    static int itemOf(const QModelIndex& index) {
        return index.isValid() ? static_cast<int>(index.internalId()) : -1;
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Item {
        std::uint32_t textEnd;  // in m_texts; the text begins where the one before ends
        // A top row's row number, or the item number of the top row it hangs under.
        std::uint32_t link;
        int level;
        bool top;
    };

    // The number of children of top row `item` that views see.
    int publishedChildren(std::size_t item) const;

    std::string m_texts;
    std::vector<Item> m_items;
    std::vector<std::uint32_t> m_topItems;  // the item number of each top row
    std::size_t m_published = 0;            // items views see: the first ones
    std::size_t m_publishedTops = 0;        // top rows among them
};

}  // namespace ui::detail
