/*
 * Shows two document tables side by side with a button for each direction between them. The pane
 * moves no documents itself: it passes the button clicks on as signals, and its user changes the
 * lists and calls reloadData with the result. In between, the selection in each table decides
 * whether the button that acts on it is enabled.
 */
#include "items/ItemDocumentsPane.h"

#include "items/DocumentListModel.h"
#include "items/ItemEditorDocuments.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// The tables are built from the models while the members are initialised, so the models must stay
// declared before the tables in the class.
ItemDocumentsPane::ItemDocumentsPane(QWidget *parent)
    : QWidget(parent), m_assignedModel(new DocumentListModel(tr("Assigned documents"), this)),
      m_availableModel(new DocumentListModel(tr("Available documents"), this)),
      m_assetDocsTable(makeTable(m_assignedModel)),
      m_availableDocsTable(makeTable(m_availableModel)),
      m_assignDocumentButton(new QPushButton(tr("< Assign"), this)),
      m_removeDocumentButton(new QPushButton(tr("Remove >"), this))
{
    m_assetDocsTable->setObjectName(QStringLiteral("assetDocsTable"));
    m_availableDocsTable->setObjectName(QStringLiteral("availableDocsTable"));
    // The column heading doubles as the table's accessible name, so a screen reader tells the two
    // lists apart by the words on the screen.
    m_assetDocsTable->setAccessibleName(m_assignedModel->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString());
    m_availableDocsTable->setAccessibleName(
        m_availableModel->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString());
    m_assignDocumentButton->setObjectName(QStringLiteral("assignDocumentButton"));
    m_removeDocumentButton->setObjectName(QStringLiteral("removeDocumentButton"));
    // A new table has no selection and sends no change for that, so the starting state is set by
    // hand.
    m_assignDocumentButton->setEnabled(false);
    m_removeDocumentButton->setEnabled(false);

    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_assignDocumentButton);
    buttons->addWidget(m_removeDocumentButton);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_assetDocsTable, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_availableDocsTable, 1);

    connect(m_assignDocumentButton, &QPushButton::clicked, this, &ItemDocumentsPane::assignClicked);
    connect(m_removeDocumentButton, &QPushButton::clicked, this, &ItemDocumentsPane::removeClicked);
}

QTableView *ItemDocumentsPane::makeTable(DocumentListModel *model)
{
    auto *table = new QTableView(this);
    // The model has to be set before the selection signal is connected further down, because
    // setModel gives the view a new selection model. Replacing the model later would leave that
    // connection on the old one.
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control instead of stepping through its cells.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, table] { tableViewSelectionDidChange(table); });
    return table;
}

void ItemDocumentsPane::tableViewSelectionDidChange(QTableView *table)
{
    const bool selected = !selectedRows(table).isEmpty();
    // The selection enables the opposite move: assigned rows can be removed, available rows can be
    // assigned.
    if (table == m_assetDocsTable)
        m_removeDocumentButton->setEnabled(selected);
    else if (table == m_availableDocsTable)
        m_assignDocumentButton->setEnabled(selected);
}

void ItemDocumentsPane::reloadData(const ItemEditorDocuments &documents)
{
    m_assignedModel->setDocuments(documents.assignedDocuments());
    m_availableModel->setDocuments(documents.availableDocuments());
    m_assetDocsTable->clearSelection();
    m_availableDocsTable->clearSelection();
}

// The selection model promises no row order, so the rows are sorted: clicking row 5 and then row 2
// still gives 2, 5. The result is empty when nothing is selected.
QList<int> ItemDocumentsPane::selectedRows(const QTableView *table)
{
    QList<int> rows;
    for (const QModelIndex &index : table->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}
