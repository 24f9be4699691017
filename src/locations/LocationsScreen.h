#pragma once

#include "groups/GroupingScreen.h"

#include <QHash>

class Location;
class ClaimsTab;
class DocumentsTab;
class InsuranceTab;
class LocationsBgView;
class QLabel;
class QTabWidget;

// The locations screen: the property locations on the left, each with its estimate and the
// current value of its items; on the right the map tab and the selected location's items,
// insurance policies, claims and documents.
class LocationsScreen : public GroupingScreen
{
    Q_OBJECT
public:
    explicit LocationsScreen(QWidget *parent = nullptr);
    ~LocationsScreen() override;

    static GroupRecordAccess recordAccess();
    static GroupingTraits makeTraits();

    std::shared_ptr<Location> selectedLocationRecord() const;
    QString editedLocationItemID() const { return m_editedLocationItemID; }
    const QHash<QString, double> &valueDict() const { return m_valueDict; }
    LocationsBgView *locBackgroundView() const;
    QTabWidget *locationsTabView() const { return m_tabView; }
    QLabel *mapImageView() const { return m_mapImageView; }
    InsuranceTab *insuranceTab() const { return m_insuranceTab; }
    ClaimsTab *claimTab() const { return m_claimTab; }
    DocumentsTab *documentsTab() const { return m_documentsTab; }

    void reloadData() override;

protected:
    void calculateValues() override;
    void fillMasterCell(GroupCell &cell, const GroupRecordPtr &record) const override;
    ConfirmationDialog *makeDeleteConfirmation() override;
    void setConfirmationName(ConfirmationDialog *dialog, const QString &name) override;
    void reloadObjects() override;
    // The items, policies, claims and documents of the selected location.
    void refetchCategories() override;
    void clearCategories() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildTabs();
    // Selects the location last saved and shows its row.
    void selectEditedLocation();

    QTabWidget *m_tabView;
    QLabel *m_mapImageView;
    InsuranceTab *m_insuranceTab;
    ClaimsTab *m_claimTab;
    DocumentsTab *m_documentsTab;
    QHash<QString, double> m_valueDict;
    QString m_editedLocationItemID;
};
