/*
 * Holds the tabs for the selected item: a general page handed in from outside, six tabs of records
 * and a map page built here. A new selection enters through setOwnerItem(), which gives each
 * record tab the item's ID and name, either to load now or to keep as stale. Switching tabs runs
 * tabViewDidSelectTabViewItem(), which brings the chosen page up to date and then remembers it.
 * Requests from the documents tab and clicks on the map's check box are passed on as this widget's
 * own signals.
 */
#include "items/ItemRecordTabs.h"

#include "model/InventoryItem.h"
#include "records/ClaimsTab.h"
#include "records/DocumentsTab.h"
#include "records/EventsTab.h"
#include "records/InsuranceTab.h"
#include "records/JournalTab.h"
#include "records/LoansTab.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

// The record tabs are created without a parent; addTab() below gives them one, and the general
// page too, so they are deleted with this widget.
ItemRecordTabs::ItemRecordTabs(QWidget *general, QWidget *parent)
    : QTabWidget(parent), m_generalTab(general), m_docTab(new DocumentsTab),
      m_journalTab(new JournalTab), m_insuranceTab(new InsuranceTab), m_claimTab(new ClaimsTab),
      m_loanTab(new LoansTab), m_eventTab(new EventsTab)
{
    setObjectName(QStringLiteral("mainInventoryTabView"));
    setAccessibleName(tr("Selected item"));
    // Every tab shows whole: the screen's narrowest width follows the words of the language.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    addTab(m_generalTab, tr("General"));
    addTab(m_docTab, tr("Documents"));
    addTab(m_journalTab, tr("Journal"));
    addTab(m_insuranceTab, tr("Insurance"));
    addTab(m_claimTab, tr("Claims"));
    addTab(m_loanTab, tr("Loans"));
    addTab(m_eventTab, tr("Events"));
    m_mapTab = buildMapTab();
    addTab(m_mapTab, tr("Map"));
    m_selectedTabView = m_generalTab;
    // Connected only after the pages are in: adding the first tab already emits currentChanged,
    // and the slot compares against m_mapTab and sets m_selectedTabView.
    connect(this, &QTabWidget::currentChanged, this, &ItemRecordTabs::tabViewDidSelectTabViewItem);
    connect(m_docTab, &DocumentsTab::moveDocumentRequested, this,
            &ItemRecordTabs::moveDocumentRequested);
    connect(m_docTab, &DocumentsTab::itemDocumentsChanged, this,
            &ItemRecordTabs::itemDocumentsChanged);
}

QWidget *ItemRecordTabs::buildMapTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("mapTab"));
    auto *note = new QLabel(tr("Maps are not available in this version."), tab);
    note->setAlignment(Qt::AlignCenter);
    m_showLocationOfAllAssets = new QCheckBox(tr("Show all items on the map"), tab);
    m_showLocationOfAllAssets->setObjectName(QStringLiteral("showLocationOfAllAssets"));
    // Listens to clicked, not toggled, so that setChecked() from code, as on switching to the map,
    // does not emit showAllAssetsOnMapChanged.
    connect(m_showLocationOfAllAssets, &QCheckBox::clicked, this,
            &ItemRecordTabs::showAllAssetsOnMapChanged);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(m_showLocationOfAllAssets);
    layout->addWidget(note, 1);
    return tab;
}

QList<RecordTab *> ItemRecordTabs::recordTabs() const
{
    return {m_docTab, m_journalTab, m_insuranceTab, m_claimTab, m_loanTab, m_eventTab};
}

void ItemRecordTabs::setOwnerItem(const InventoryItem *item)
{
    const RecordOwner owner = item ? RecordOwner{item->ID, item->Name.toString()} : RecordOwner{};
    // The tab in view reloads at once; a hidden one as it is shown, so that a selection or a
    // save in a large household holds the window for the one tab the user sees.
    for (RecordTab *tab : recordTabs()) {
        // Also false for the current tab while the window itself is hidden, so that tab is then
        // marked stale too.
        if (tab->isVisible())
            tab->setOwner(owner);
        else
            tab->setOwnerStale(owner);
    }
}

void ItemRecordTabs::setAddButtonsEnabled(bool enabled)
{
    // The documents tab adds through its own dialog.
    for (RecordTab *tab :
         {static_cast<RecordTab *>(m_journalTab), static_cast<RecordTab *>(m_insuranceTab),
          static_cast<RecordTab *>(m_claimTab), static_cast<RecordTab *>(m_loanTab),
          static_cast<RecordTab *>(m_eventTab)})
        tab->setAddEnabled(enabled);
}

void ItemRecordTabs::disableLoanMenuCommands(bool disable)
{
    m_loanTab->disableLoanMenuCommands(disable);
}

// With no tab left the index is -1 and widget() gives null, which matches no branch and is stored
// as the selection.
void ItemRecordTabs::tabViewDidSelectTabViewItem(int index)
{
    QWidget *chosen = widget(index);
    if (chosen == m_mapTab) {
        updateLocationMarker();
        if (m_showAllAssetsOnTheMap) {
            m_showLocationOfAllAssets->setChecked(true);
            toggleShowAllAssetsOnMap();
        }
    } else if (chosen == m_journalTab || chosen == m_insuranceTab || chosen == m_claimTab ||
               chosen == m_eventTab) {
        static_cast<RecordTab *>(chosen)->reloadData();
    } else if (chosen == m_docTab) {
        // Unlike the other record tabs, which reload on every visit, this one reloads only when
        // stale. The reload precedes the selection, so that the first document is picked from the
        // current owner's list.
        if (m_docTab->isStale())
            m_docTab->reloadData();
        m_docTab->selectFirstDocument();
    } else if (chosen == m_loanTab) {
        m_loanTab->reloadData();
        disableLoanMenuCommands(true);
    }
    m_selectedTabView = chosen;
}
