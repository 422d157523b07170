/*
 * Keeps the tree's items in three flat arrays and answers Qt's model calls from them without any
 * per-row object. Every index carries its item number as internal id; a top row's row is its
 * position in m_topItems, and a child's row is its distance from its top row. append() only grows
 * the arrays, and publish() then announces the unpublished tail to views in at most two
 * insertions. Every query reads only the published prefix, so a view never meets an item before it
 * was announced; clearItems() empties everything in one reset.
 */
#include "TreeModel.h"

#include "common/text/AnsiText.h"

namespace ui::detail {

void TreeModel::clearItems() {
    beginResetModel();
    m_texts.clear();
    m_items.clear();
    m_topItems.clear();
    m_published = 0;
    m_publishedTops = 0;
    endResetModel();
}

void TreeModel::append(std::string_view ansiText, int level) {
    m_texts.append(ansiText);
    // The first item is a top row whatever its level, since there is nothing yet to hang it under;
    // the level is still stored as given.
    const bool top = level <= 0 || m_topItems.empty();
    const auto item = static_cast<std::uint32_t>(m_items.size());
    m_items.push_back({static_cast<std::uint32_t>(m_texts.size()),
                       top ? static_cast<std::uint32_t>(m_topItems.size()) : m_topItems.back(),
                       level, top});
    if (top) {
        m_topItems.push_back(item);
    }
}

void TreeModel::publish() {
    if (!hasUnpublished()) {
        return;
    }
    // First the new children of the last top row views have, then the new top rows, each
    // with its children.
    const std::size_t firstNewTop =
        m_publishedTops < m_topItems.size() ? m_topItems[m_publishedTops] : m_items.size();
    // Unpublished items before the first new top row are children of the last published top row.
    // One exists here, because item 0 is always a top row and would make firstNewTop 0. E.g. with
    // A, a, B, b published and c appended under B, firstNewTop is 5 and rows 1..1 are inserted
    // under B.
    if (firstNewTop > m_published) {
        const std::size_t parentItem = m_topItems[m_publishedTops - 1];
        const int before = publishedChildren(parentItem);
        beginInsertRows(indexOfItem(static_cast<int>(parentItem)), before,
                        before + static_cast<int>(firstNewTop - m_published) - 1);
        // The counter changes between begin and end, so rowCount and index already report the new
        // rows when endInsertRows notifies the views.
        m_published = firstNewTop;
        endInsertRows();
    }
    if (m_items.size() > m_published) {
        // Only the new top rows are announced; their children reach views through rowCount of
        // those rows.
        beginInsertRows(QModelIndex(), static_cast<int>(m_publishedTops),
                        static_cast<int>(m_topItems.size()) - 1);
        m_published = m_items.size();
        m_publishedTops = m_topItems.size();
        endInsertRows();
    }
}

std::string_view TreeModel::text(int item) const {
    const auto at = static_cast<std::size_t>(item);
    const std::size_t begin = at == 0 ? 0 : m_items[at - 1].textEnd;
    return std::string_view(m_texts).substr(begin, m_items[at].textEnd - begin);
}

QModelIndex TreeModel::indexOfItem(int item) const {
    if (item < 0 || static_cast<std::size_t>(item) >= m_published) {
        return {};
    }
    const Item& found = m_items[static_cast<std::size_t>(item)];
    // A child's row counts from its top row: item 4 under top item 2 is row 1.
    const int row =
        found.top ? static_cast<int>(found.link) : item - static_cast<int>(found.link) - 1;
    return createIndex(row, 0, static_cast<quintptr>(item));
}

int TreeModel::publishedChildren(std::size_t item) const {
    const std::size_t row = m_items[item].link;
    // Children end at the next published top row, or at the end of the published items when none
    // follows.
    const std::size_t next = row + 1 < m_publishedTops ? m_topItems[row + 1] : m_published;
    return static_cast<int>(next - item - 1);
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column != 0) {
        return {};
    }
    if (!parent.isValid()) {
        return static_cast<std::size_t>(row) < m_publishedTops
                   ? createIndex(row, 0, static_cast<quintptr>(m_topItems[row]))
                   : QModelIndex();
    }
    const auto parentItem = static_cast<std::size_t>(itemOf(parent));
    if (!m_items[parentItem].top || row >= publishedChildren(parentItem)) {
        return {};
    }
    return createIndex(row, 0, static_cast<quintptr>(parentItem + 1 + row));
}

QModelIndex TreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) {
        return {};
    }
    const Item& item = m_items[static_cast<std::size_t>(itemOf(child))];
    return item.top ? QModelIndex() : indexOfItem(static_cast<int>(item.link));
}

int TreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return static_cast<int>(m_publishedTops);
    }
    const auto item = static_cast<std::size_t>(itemOf(parent));
    return m_items[item].top ? publishedChildren(item) : 0;
}

int TreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant TreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) {
        return {};
    }
    return text::ToQString(text(itemOf(index)));
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // Only top rows take children; the view then neither keeps nor lays out the others'
    // expansion.
    const bool top = m_items[static_cast<std::size_t>(itemOf(index))].top;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable |
           (top ? Qt::NoItemFlags : Qt::ItemNeverHasChildren);
}

}  // namespace ui::detail
