#pragma once

#include "groups/GroupRecordEditor.h"

#include <QDateTime>

#include <optional>

class ItemCalendarPopover;
class Location;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Adds a property location or edits it: name, description, address or coordinates, areas,
// listing, bank, manager and tenant texts, the purchase, estimate and mortgage amounts, the
// interest rate and the purchase date. Every field is read and checked before the record is
// touched, so a refused save and Cancel leave it as it was.
class LocationEditor : public GroupRecordEditor
{
    Q_OBJECT
public:
    explicit LocationEditor(QWidget *parent = nullptr);
    ~LocationEditor() override;

    std::shared_ptr<Location> locationRecord() const;
    void setLocationRecord(const std::shared_ptr<Location> &record);
    QString editedLocationItemID() const { return m_editedLocationItemID; }
    QDateTime purchaseTSB() const { return m_purchaseTSB; }
    void setPurchaseTSB(const QDateTime &date);

    void addressRadioClick();
    void geoChanged();
    void datButtonClick();

    // Both inside their ranges, bounds included; NaN is outside.
    static bool isLocationValid(double longitude, double latitude);
    // A coordinate as the field shows it, locale-free: the whole text (blanks around it aside)
    // is an optional sign, digits and a point for the decimals ("-122.6", "+7.25", ".5");
    // anything else ("45,5", "12 north", "1e1", "0x10") is nothing, never a part of it.
    static std::optional<double> readCoordinate(const QString &text);
    // How a coordinate shows: the shortest plain digits that read back as the same number.
    static QString coordinateText(double value);

    MultiLineField *tagAddressCtl() const { return m_address; }
    QLineEdit *fldLotArea() const { return m_lotArea; }
    QLineEdit *fldFloorArea() const { return m_floorArea; }
    QLineEdit *fldZillowID() const { return m_zillowID; }
    QLineEdit *fldZillowURL() const { return m_zillowURL; }
    QLineEdit *fldBankInfo() const { return m_bankInfo; }
    QLineEdit *fldManagerInfo() const { return m_managerInfo; }
    QLineEdit *fldtenantInfo() const { return m_tenantInfo; }
    QLineEdit *fldPurchasePrice() const { return m_purchasePrice; }
    QLineEdit *fldEstimatedValue() const { return m_estimatedValue; }
    QLineEdit *fldMortgageAmount() const { return m_mortgageAmount; }
    QLineEdit *fldInterestRate() const { return m_interestRate; }
    QLineEdit *fldPurchaseDate() const { return m_purchaseDate; }
    QPushButton *purchaseDateBtn() const { return m_purchaseDateBtn; }
    QRadioButton *addressRadio() const { return m_addressRadio; }
    QRadioButton *geoRadio() const { return m_geoRadio; }
    QLineEdit *longitude() const { return m_longitude; }
    QLineEdit *latitude() const { return m_latitude; }

protected:
    void fillFields(const GroupRecordPtr &record) override;
    std::optional<QString> checkFields() const override;
    void writeFields(Record &record) override;
    void announceSave(const GroupRecordPtr &record) override;

private:
    struct Amounts
    {
        Number purchasePrice, estimatedValue, mortgageAmount, interestRate;
    };
    struct Coordinates
    {
        double longitude = 0;
        double latitude = 0;
    };
    // The amounts as stored: 0 for an empty field; nothing when one does not read.
    std::optional<Amounts> readAmounts() const;
    // Nothing to store when both fields are blank or as shown; `error` says why they do not
    // read.
    std::optional<Coordinates> readCoordinates(QString *error) const;
    bool coordinatesBlank() const;
    void showGeoState(bool useGeo);
    void showMessage(const QString &text);

    QString m_editedLocationItemID;
    QDateTime m_purchaseTSB;
    MultiLineField *m_address;
    QRadioButton *m_addressRadio;
    QRadioButton *m_geoRadio;
    QLineEdit *m_longitude;
    QLineEdit *m_latitude;
    QLineEdit *m_lotArea;
    QLineEdit *m_floorArea;
    QLineEdit *m_zillowID;
    QLineEdit *m_zillowURL;
    QLineEdit *m_bankInfo;
    QLineEdit *m_managerInfo;
    QLineEdit *m_tenantInfo;
    QLineEdit *m_purchasePrice;
    QLineEdit *m_estimatedValue;
    QLineEdit *m_mortgageAmount;
    QLineEdit *m_interestRate;
    QLineEdit *m_purchaseDate;
    QPushButton *m_purchaseDateBtn;
    ItemCalendarPopover *m_calendarPopover = nullptr;
};
