// Item operations of trees, report lists and combo boxes.

#include "EventQueue.h"
#include "GuiThread.h"
#include "ListControl.h"
#include "Registry.h"
#include "TreeControl.h"
#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/Events.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QTreeWidget>

namespace ui {
namespace {

using detail::ControlKind;
using detail::ListControl;
using detail::runOnGui;
using detail::TreeControl;

// Each caller takes a null result to mean the number names no control of this kind, which lets
// ClearItems and ItemCount try the kinds in turn.
TreeControl* treeOf(int control) {
    return detail::controlAs<TreeControl>(control, ControlKind::Tree);
}

ListControl* listOf(int control) {
    return detail::controlAs<ListControl>(control, ControlKind::ListView);
}

QComboBox* comboOf(int control) {
    return detail::controlAs<QComboBox>(control, ControlKind::ComboBox);
}

}  // namespace

void ClearItems(int control) {
    // Tree, report list and combo box are tried in that order; a number of any other control is
    // ignored.
    runOnGui([&] {
        if (TreeControl* tree = treeOf(control)) {
            tree->clearItems();
        } else if (ListControl* list = listOf(control)) {
            list->clearRows();
        } else if (QComboBox* combo = comboOf(control)) {
            combo->clear();
        }
    });
}

int ItemCount(int control) {
    // The lambda's result is returned, so runOnGui runs it before the call returns; a number of no
    // tree, list or combo box counts 0.
    return runOnGui([&] {
        if (TreeControl* tree = treeOf(control)) {
            return tree->itemCount();
        }
        if (QTreeWidget* list = listOf(control)) {
            return list->topLevelItemCount();
        }
        if (QComboBox* combo = comboOf(control)) {
            return combo->count();
        }
        return 0;
    });
}

// ---- Trees

void AddTreeItem(int control, const std::string& text, int level) {
    runOnGui([&] {
        if (TreeControl* tree = treeOf(control)) {
            tree->addItem(text, level);
        }
    });
}

std::string TreeItemText(int control, int item) {
    return runOnGui([&] {
        TreeControl* tree = treeOf(control);
        return tree != nullptr ? tree->itemText(item) : std::string();
    });
}

int TreeItemLevel(int control, int item) {
    return runOnGui([&] {
        TreeControl* tree = treeOf(control);
        return tree != nullptr ? tree->levelOf(item) : 0;
    });
}

int CurrentTreeItem(int control) {
    return runOnGui([&] {
        TreeControl* tree = treeOf(control);
        // -1 when the number names no tree or the tree has no current item, since itemOf maps an
        // invalid index to -1.
        return tree != nullptr ? TreeControl::itemOf(tree->currentIndex()) : -1;
    });
}

void SetCurrentTreeItem(int control, int item) {
    runOnGui([&] {
        TreeControl* tree = treeOf(control);
        // Only items already in the tree get a valid index, so an out-of-range number leaves the
        // tree untouched and queues no event.
        const QModelIndex found = tree != nullptr ? tree->indexOfItem(item) : QModelIndex();
        if (!found.isValid()) {
            return;
        }
        if (const QModelIndex parentIndex = found.parent(); parentIndex.isValid()) {
            // The top row is opened so the new current item can be seen under it.
            tree->setExpanded(parentIndex, true);
        }
        // Compared before setCurrentIndex, after which the two are always equal.
        const bool changes = tree->currentIndex() != found;
        tree->setCurrentIndex(found);
        // highlight makes this item the only selected one, whatever setCurrentIndex selected.
        tree->highlight(found);
        tree->scrollTo(found);
        // The caller relies on a change event even when the item was current already.
        if (!changes) {
            detail::queueControlEvent(control, ControlEventType::Change);
        }
    });
}

void SetTreeItemExpanded(int control, int item, bool expanded) {
    runOnGui([&] {
        TreeControl* tree = treeOf(control);
        if (const QModelIndex found = tree != nullptr ? tree->indexOfItem(item) : QModelIndex();
            found.isValid()) {
            tree->setItemExpanded(found, expanded);
        }
    });
}

bool IsTreeItemExpanded(int control, int item) {
    return runOnGui([&] {
        TreeControl* tree = treeOf(control);
        const QModelIndex found = tree != nullptr ? tree->indexOfItem(item) : QModelIndex();
        // False for no tree or for an item number that is not in the tree.
        return found.isValid() && tree->isExpanded(found);
    });
}

void HighlightTreeItem(int control, int item) {
    runOnGui([&] {
        TreeControl* tree = treeOf(control);
        if (const QModelIndex found = tree != nullptr ? tree->indexOfItem(item) : QModelIndex();
            found.isValid()) {
            tree->highlight(found);
        }
    });
}

int HighlightedTreeItem(int control) {
    return runOnGui([&] {
        TreeControl* tree = treeOf(control);
        if (tree == nullptr) {
            return -1;
        }
        const QModelIndexList selected = tree->selectionModel()->selectedIndexes();
        // The first of the selected indexes, or -1 when nothing is selected.
        return selected.isEmpty() ? -1 : TreeControl::itemOf(selected.first());
    });
}

void ScrollToTop(int control) {
    runOnGui([&] {
        if (QWidget* widget = detail::controlWidget(control)) {
            // Any item view qualifies, so this serves trees and report lists alike; a combo box or
            // any other widget is left as it is.
            if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
                view->scrollToTop();
            }
        }
    });
}

// ---- Report lists

void AddListRow(int control, const std::vector<std::string>& cells) {
    runOnGui([&] {
        QTreeWidget* list = listOf(control);
        if (list == nullptr) {
            return;
        }
        QStringList texts;
        for (const std::string& cell : cells) {
            texts.append(text::ToQString(cell));
        }
        // The tree widget takes ownership of the new item; each string fills one column, in order.
        list->addTopLevelItem(new QTreeWidgetItem(texts));
    });
}

void RemoveListRow(int control, int row) {
    runOnGui([&] {
        if (QTreeWidget* list = listOf(control)) {
            if (row >= 0 && row < list->topLevelItemCount()) {
                // takeTopLevelItem removes the row and hands it back to the caller, so it is
                // deleted here.
                delete list->takeTopLevelItem(row);
            }
        }
    });
}

std::string ListCellText(int control, int row, int column) {
    return runOnGui([&] {
        QTreeWidget* list = listOf(control);
        // topLevelItem gives nullptr for a row out of range, which returns an empty string, as a
        // bad column does.
        QTreeWidgetItem* item = list != nullptr ? list->topLevelItem(row) : nullptr;
        if (item == nullptr || column < 0 || column >= list->columnCount()) {
            return std::string();
        }
        return text::FromQString(item->text(column));
    });
}

int SelectedListRow(int control) {
    return runOnGui([&] {
        QTreeWidget* list = listOf(control);
        if (list == nullptr) {
            return -1;
        }
        const QList<QTreeWidgetItem*> selected = list->selectedItems();
        // The top-level position of the first selected item, or -1 when none is selected.
        return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
    });
}

void SetSelectedListRow(int control, int row) {
    runOnGui([&] {
        QTreeWidget* list = listOf(control);
        if (list == nullptr) {
            return;
        }
        // A row out of range, -1 included, clears the selection instead.
        if (QTreeWidgetItem* item = list->topLevelItem(row)) {
            list->setCurrentItem(item);
            item->setSelected(true);
        } else {
            list->clearSelection();
        }
    });
}

void SetListPlaceholder(int control, const std::string& text) {
    runOnGui([&] {
        if (ListControl* list = listOf(control)) {
            list->setPlaceholder(text::ToQString(text));
        }
    });
}

std::string ListPlaceholder(int control) {
    return runOnGui([&] {
        ListControl* list = listOf(control);
        return list != nullptr ? text::FromQString(list->placeholder()) : std::string();
    });
}

// ---- Combo boxes

void AddComboItem(int control, const std::string& text) {
    runOnGui([&] {
        if (QComboBox* combo = comboOf(control)) {
            combo->addItem(text::ToQString(text));
        }
    });
}

int ComboIndex(int control) {
    return runOnGui([&] {
        QComboBox* combo = comboOf(control);
        // -1 for a number that names no combo box, as for a combo box without a current item.
        return combo != nullptr ? combo->currentIndex() : -1;
    });
}

void SetComboIndex(int control, int index) {
    runOnGui([&] {
        QComboBox* combo = comboOf(control);
        // -1 is accepted and leaves the combo box without a current item; any other out-of-range
        // index is ignored.
        if (combo != nullptr && index >= -1 && index < combo->count()) {
            combo->setCurrentIndex(index);
        }
    });
}

}  // namespace ui
