/*
 * A tree widget without branches holds the rows, and its signals become window events.
 */
#include "framework/ControlList.h"

#include "framework/WindowEvent.h"

namespace nidora::framework {

ListControl::ListControl(const QStringList& headings)
    : Control(ControlKind::List, new QTreeWidget)
    , tree_(static_cast<QTreeWidget*>(widget()))
{
    tree_->setRootIsDecorated(false);
    tree_->setColumnCount(static_cast<int>(headings.size()));
    tree_->setHeaderLabels(headings);
    QObject::connect(tree_, &QTreeWidget::currentItemChanged, tree_, [this] { post(event::NewSelection); });
    QObject::connect(tree_, &QTreeWidget::itemActivated, tree_, [this] { post(event::Accepted); });
}

void ListControl::setRows(const std::vector<QStringList>& rows)
{
    // Blocked so that clearing and refilling raise no new-selection events.
    const QSignalBlocker quiet(tree_);
    tree_->clear();
    for (const QStringList& columns : rows)
        tree_->addTopLevelItem(new QTreeWidgetItem(columns));
}

int ListControl::rowCount() const
{
    return tree_->topLevelItemCount();
}

void ListControl::setCurrentRow(int index)
{
    // An index past the rows gives no item.
    tree_->setCurrentItem(tree_->topLevelItem(index));
}

} // namespace nidora::framework
