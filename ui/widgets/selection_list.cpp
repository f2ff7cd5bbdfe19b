/*
 * Reports which list row shows as selected, and keeps a list entered by Tab from having a current
 * row.
 */
#include "ui/widgets/selection_list.h"

int selectedRow(const QListWidget& list) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

void SelectionList::focusInEvent(QFocusEvent* e) {
    // The base handler runs first because it is what makes a row current; this then clears that
    // row without touching the selection.
    QListWidget::focusInEvent(e);
    if (selectedItems().isEmpty()) {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}
