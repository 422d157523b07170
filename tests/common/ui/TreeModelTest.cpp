// The tree's item model against Qt's own check of the model contract, as items are added to a
// tree that views already show and as it is cleared.

#include "TreeModel.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace uitest {
namespace {

using ui::detail::TreeModel;

// Each row's text and the texts of its children, as a view walking the model sees them.
std::vector<std::pair<std::string, std::vector<std::string>>> rowsOf(const TreeModel& model) {
    std::vector<std::pair<std::string, std::vector<std::string>>> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex top = model.index(row, 0);
        EXPECT_FALSE(model.parent(top).isValid());
        std::vector<std::string> children;
        for (int child = 0; child < model.rowCount(top); ++child) {
            const QModelIndex index = model.index(child, 0, top);
            EXPECT_EQ(model.parent(index), top);
            EXPECT_EQ(model.indexOfItem(TreeModel::itemOf(index)), index);
            children.push_back(model.data(index, Qt::DisplayRole).toString().toStdString());
        }
        rows.emplace_back(model.data(top, Qt::DisplayRole).toString().toStdString(), children);
    }
    return rows;
}

TEST(TreeModelTest, ShowsItemsAddedInStepsUnderTheRightRows) {
    TreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Views learn of new rows only from these reports: "parent first-last".
    std::vector<std::string> inserted;
    QObject::connect(
        &model, &TreeModel::rowsInserted, [&](const QModelIndex& parent, int first, int last) {
            inserted.push_back(model.data(parent, Qt::DisplayRole).toString().toStdString() + " " +
                               std::to_string(first) + "-" + std::to_string(last));
        });

    model.append("Lose", 1);  // before any category: a row of its own
    model.append("Fenster", 0);
    model.append("CreateWindow", 1);
    EXPECT_EQ(model.rowCount(), 0) << "not yet published";
    model.publish();
    model.append("MoveWindow", 1);
    model.append("Dateien", 0);
    model.append("ReadFile", 1);
    model.publish();
    model.append("WriteFile", 1);
    model.publish();

    EXPECT_EQ(inserted, (std::vector<std::string>{" 0-1", "Fenster 1-1", " 2-2", "Dateien 1-1"}));
    using Rows = std::vector<std::pair<std::string, std::vector<std::string>>>;
    EXPECT_EQ(rowsOf(model), (Rows{{"Lose", {}},
                                   {"Fenster", {"CreateWindow", "MoveWindow"}},
                                   {"Dateien", {"ReadFile", "WriteFile"}}}));
    EXPECT_EQ(model.itemCount(), 7);
    EXPECT_EQ(model.text(4), "Dateien");
    EXPECT_EQ(model.level(0), 1);

    model.clearItems();
    EXPECT_EQ(model.rowCount(), 0);
    model.append("Neu", 0);
    model.publish();
    EXPECT_EQ(rowsOf(model), (Rows{{"Neu", {}}}));
}

}  // namespace
}  // namespace uitest
