#pragma once

#include <QTabWidget>

class ClaimsTab;
class InventoryItem;
class DocumentsTab;
class EventsTab;
class InsuranceTab;
class JournalTab;
class LoansTab;
class QCheckBox;
class RecordTab;

// The item screen's tab view (mainInventoryTabView): the selected item's details, its six
// record tabs and the map tab, which shows no map in this program. Choosing a record tab
// reloads its table; every tab lists the records of the item given to setOwnerItem(), a hidden
// one from the moment it is shown.
class ItemRecordTabs : public QTabWidget
{
    Q_OBJECT
public:
    // `general` shows the item's details.
    explicit ItemRecordTabs(QWidget *general, QWidget *parent = nullptr);

    // The item whose records the tabs list (none: the tabs list nothing); reloads them all.
    void setOwnerItem(const InventoryItem *item);
    // The add buttons of the record tabs follow the item list's selection.
    void setAddButtonsEnabled(bool enabled);
    void disableLoanMenuCommands(bool disable);

    // The tab last chosen.
    QWidget *selectedTabView() const { return m_selectedTabView; }
    void tabViewDidSelectTabViewItem(int index);

    QWidget *generalTab() const { return m_generalTab; }
    QWidget *mapTab() const { return m_mapTab; }
    DocumentsTab *docTabView() const { return m_docTab; }
    JournalTab *journalTabView() const { return m_journalTab; }
    InsuranceTab *insuranceTabView() const { return m_insuranceTab; }
    ClaimsTab *claimTabView() const { return m_claimTab; }
    EventsTab *eventTabView() const { return m_eventTab; }
    LoansTab *loanTabView() const { return m_loanTab; }
    QList<RecordTab *> recordTabs() const;
    QCheckBox *showLocationOfAllAssets() const { return m_showLocationOfAllAssets; }

    // The stored "show all items on the map" setting, which the map tab shows when chosen.
    void setShowAllAssetsOnTheMap(bool on) { m_showAllAssetsOnTheMap = on; }
    // The map's operations; there is no map to act on.
    void toggleShowAllAssetsOnMap() {}
    void updateLocationMarker() {}

signals:
    // The user asked to move a document of the item to another item.
    void moveDocumentRequested(const QString &documentID);
    // The item's documents or its main and invoice documents changed.
    void itemDocumentsChanged();
    void showAllAssetsOnMapChanged(bool on);

private:
    QWidget *buildMapTab();

    QWidget *m_generalTab;
    QWidget *m_mapTab = nullptr;
    QCheckBox *m_showLocationOfAllAssets = nullptr;
    DocumentsTab *m_docTab;
    JournalTab *m_journalTab;
    InsuranceTab *m_insuranceTab;
    ClaimsTab *m_claimTab;
    LoansTab *m_loanTab;
    EventsTab *m_eventTab;
    QWidget *m_selectedTabView = nullptr;
    bool m_showAllAssetsOnTheMap = false;
};
