/*
 * Builds the form for a property location and carries values between its widgets and the Location
 * record. fillFields() loads a record, or blanks and defaults for a new one. checkFields() and
 * writeFields() both read the amounts and coordinates through readAmounts() and readCoordinates(),
 * so what passes the check is read the same way when it is stored. Fields the user left alone keep
 * what the record holds, which matters because the form shows an unset amount as 0. checkFields()
 * has to succeed before writeFields() runs, as the latter takes the amounts without testing them
 * again.
 */
#include "locations/LocationEditor.h"

#include "locations/LocationsScreen.h"
#include "model/DateUtilities.h"
#include "model/Location.h"
#include "model/Store.h"
#include "platform/LocaleProvider.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/FormBuddy.h"
#include "widgets/ItemCalendarPopover.h"
#include "widgets/ItemNumberText.h"
#include "widgets/TextFields.h"

#include <QRegularExpression>

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include <cctype>
#include <charconv>
#include <cmath>
#include <tuple>

namespace {

QLineEdit *field(QWidget *parent, const QString &name)
{
    return TextFields::lineEdit(parent, name);
}

// An unset amount shows as 0, so the text cannot tell it from a stored 0. For a field left alone,
// readAmounts() therefore returns the record's own value and does not read this text back.
QString amountText(const Number &value)
{
    return ItemNumberText::currencyText(value.value_or(0));
}

} // namespace

// The base class receives the record access shared with the screen, the message texts, one
// callback that creates a record and one that writes its name and description. The other values
// pass through the overrides fillFields(), checkFields() and writeFields().
LocationEditor::LocationEditor(QWidget *parent)
    : GroupRecordEditor(
          LocationsScreen::recordAccess(),
          {tr("Add a new property location/partition"), tr("Edit property location/partition"),
           tr("A location/partition name cannot be empty!"),
           tr("A location/partition with the same name already exists!")},
          [](const QString &name, const QString &desc) -> GroupRecordPtr {
              // The address follows with the other fields.
              return Store::shared().insertNewLocation(name, desc, QString());
          },
          [](Record &record, const QString &name, const QString &desc) {
              auto &location = static_cast<Location &>(record);
              location.name = name;
              location.desc = desc;
          },
          Notifications::LocRecordSave, parent),
      m_address(new MultiLineField(this)), m_addressRadio(new QRadioButton(tr("Address"), this)),
      m_geoRadio(new QRadioButton(tr("Coordinates"), this)),
      m_longitude(field(this, QStringLiteral("longitude"))),
      m_latitude(field(this, QStringLiteral("latitude"))),
      m_lotArea(field(this, QStringLiteral("fldLotArea"))),
      m_floorArea(field(this, QStringLiteral("fldFloorArea"))),
      m_zillowID(field(this, QStringLiteral("fldZillowID"))),
      m_zillowURL(field(this, QStringLiteral("fldZillowURL"))),
      m_bankInfo(field(this, QStringLiteral("fldBankInfo"))),
      m_managerInfo(field(this, QStringLiteral("fldManagerInfo"))),
      m_tenantInfo(field(this, QStringLiteral("fldtenantInfo"))),
      m_purchasePrice(field(this, QStringLiteral("fldPurchasePrice"))),
      m_estimatedValue(field(this, QStringLiteral("fldEstimatedValue"))),
      m_mortgageAmount(field(this, QStringLiteral("fldMortgageAmount"))),
      m_interestRate(field(this, QStringLiteral("fldInterestRate"))),
      m_purchaseDate(field(this, QStringLiteral("fldPurchaseDate"))),
      m_purchaseDateBtn(new QPushButton(tr("Choose…"), this))
{
    m_address->setObjectName(QStringLiteral("tagAddressCtl"));
    // writeFields() and the two read methods ask isEdited() about these widgets to decide between
    // the typed value and the stored one. A new input field belongs in this list too.
    edits().track({m_address, m_addressRadio, m_geoRadio, m_longitude, m_latitude, m_lotArea,
                   m_floorArea, m_zillowID, m_zillowURL, m_bankInfo, m_managerInfo, m_tenantInfo,
                   m_purchasePrice, m_estimatedValue, m_mortgageAmount, m_interestRate,
                   m_purchaseDate});
    m_addressRadio->setObjectName(QStringLiteral("addressRadio"));
    m_geoRadio->setObjectName(QStringLiteral("geoRadio"));
    m_purchaseDateBtn->setObjectName(QStringLiteral("purchaseDateBtn"));
    // Text gets here only through setPurchaseTSB(), so the shown day and m_purchaseTSB cannot
    // drift apart by typing.
    m_purchaseDate->setReadOnly(true);
    m_longitude->setPlaceholderText(tr("Longitude"));
    m_latitude->setPlaceholderText(tr("Latitude"));
    // The two coordinate fields share one row label, so each needs a name of its own for screen
    // readers.
    m_longitude->setAccessibleName(m_longitude->placeholderText());
    m_latitude->setAccessibleName(m_latitude->placeholderText());
    auto *radios = new QButtonGroup(this);
    radios->addButton(m_addressRadio);
    radios->addButton(m_geoRadio);
    m_addressRadio->setChecked(true);

    QFormLayout *form = formLayout();
    auto *radioRow = new QHBoxLayout;
    radioRow->addWidget(m_addressRadio);
    radioRow->addWidget(m_geoRadio);
    radioRow->addStretch(1);
    form->addRow(QString(), radioRow);
    form->addRow(tr("Address:"), m_address);
    auto *geoRow = new QHBoxLayout;
    // Latitude comes first on screen, while isLocationValid() and Coordinates take longitude
    // first. Mind the order when passing values along.
    geoRow->addWidget(m_latitude);
    geoRow->addWidget(m_longitude);
    form->addRow(tr("Latitude, longitude:"), geoRow);
    form->addRow(tr("Lot area:"), m_lotArea);
    form->addRow(tr("Floor area:"), m_floorArea);
    form->addRow(tr("Listing ID:"), m_zillowID);
    form->addRow(tr("Listing URL:"), m_zillowURL);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_purchaseDate, 1);
    dateRow->addWidget(m_purchaseDateBtn);
    form->addRow(tr("Purchase date:"), dateRow);
    // QFormLayout makes no buddy for a row whose field is a layout, so the label is tied to the
    // date field here.
    setRowBuddy(form, dateRow, m_purchaseDate);
    form->addRow(tr("Purchase price:"), m_purchasePrice);
    form->addRow(tr("Estimated value:"), m_estimatedValue);
    form->addRow(tr("Mortgage amount:"), m_mortgageAmount);
    form->addRow(tr("Interest rate:"), m_interestRate);
    form->addRow(tr("Bank:"), m_bankInfo);
    form->addRow(tr("Manager:"), m_managerInfo);
    form->addRow(tr("Tenant:"), m_tenantInfo);
    setMinimumWidth(460);

    // clicked and textEdited fire for user actions only. The setChecked() and setText() calls in
    // fillFields() thus trigger neither handler, and fillFields() sets the enabled state itself.
    connect(m_addressRadio, &QRadioButton::clicked, this, &LocationEditor::addressRadioClick);
    connect(m_geoRadio, &QRadioButton::clicked, this, &LocationEditor::addressRadioClick);
    connect(m_longitude, &QLineEdit::textEdited, this, &LocationEditor::geoChanged);
    connect(m_latitude, &QLineEdit::textEdited, this, &LocationEditor::geoChanged);
    connect(m_purchaseDateBtn, &QPushButton::clicked, this, &LocationEditor::datButtonClick);
}

LocationEditor::~LocationEditor() = default;

// Null while no record is set, as casting an empty pointer gives an empty pointer.
std::shared_ptr<Location> LocationEditor::locationRecord() const
{
    return std::static_pointer_cast<Location>(objectRecord());
}

void LocationEditor::setLocationRecord(const std::shared_ptr<Location> &record)
{
    setObjectRecord(record);
}

// Keeps the full date and time in m_purchaseTSB and shows just the day in the locale's short form.
// writeFields() stores the member, never the text, so the time of day is not lost through the
// display.
void LocationEditor::setPurchaseTSB(const QDateTime &date)
{
    m_purchaseTSB = date;
    m_purchaseDate->setText(
        LocaleProvider::current().locale().toString(date.date(), QLocale::ShortFormat));
}

// Accepts a null record, which means a new location: texts become blank, amounts show 0 and
// address mode is chosen.
void LocationEditor::fillFields(const GroupRecordPtr &record)
{
    const auto location = std::static_pointer_cast<Location>(record);
    // An empty ID marks a new location; writeFields() relies on this to tell the two cases apart.
    m_editedLocationItemID = location ? location->ID : QString();
    m_address->setText(location ? location->address.toString() : QString());
    for (auto [edit, text] :
         {std::pair{m_lotArea, location ? location->lotArea.toString() : QString()},
          {m_floorArea, location ? location->floorArea.toString() : QString()},
          {m_zillowID, location ? location->zillowID.toString() : QString()},
          {m_zillowURL, location ? location->zillowURL.toString() : QString()},
          {m_bankInfo, location ? location->bankInfo.toString() : QString()},
          {m_managerInfo, location ? location->managerInfo.toString() : QString()},
          {m_tenantInfo, location ? location->tenantInfo.toString() : QString()}})
        edit->setText(text);
    m_purchasePrice->setText(amountText(location ? location->purchasePrice : Number()));
    m_estimatedValue->setText(amountText(location ? location->estimatedValue : Number()));
    m_mortgageAmount->setText(amountText(location ? location->mortgageAmount : Number()));
    // Unlike the amounts, an unset rate shows as blank, so here the user can tell it from a stored
    // 0.
    m_interestRate->setText(location && location->interestRate
                                ? ItemNumberText::doubleText(*location->interestRate)
                                : QString());
    // Without a valid stored date the form starts from the current moment, which also gives the
    // calendar a day to open on. writeFields() stores it only if the date field counts as edited.
    setPurchaseTSB(location && location->purchaseTS.isValid() ? location->purchaseTS
                                                              : QDateTime::currentDateTime());
    // Coordinates show as plain numbers with a point, whatever the locale.
    m_longitude->setText(location && location->longitude ? coordinateText(*location->longitude)
                                                         : QString());
    m_latitude->setText(location && location->latitude ? coordinateText(*location->latitude)
                                                       : QString());
    const bool useGeo = location && location->useGeoLocation;
    (useGeo ? m_geoRadio : m_addressRadio)->setChecked(true);
    // Needed even when the right button was already checked, since setChecked() does not emit
    // clicked and so addressRadioClick() does not run.
    showGeoState(useGeo);
}

// Address and coordinates are alternatives: exactly one side accepts input at a time. The disabled
// side keeps its text.
void LocationEditor::showGeoState(bool useGeo)
{
    m_address->setEnabled(!useGeo);
    m_longitude->setEnabled(useGeo);
    m_latitude->setEnabled(useGeo);
}

// Serves both radio buttons and reads the state from m_geoRadio, so it does not matter which was
// clicked. With no record it returns early, and the address field stays the enabled one.
void LocationEditor::addressRadioClick()
{
    // A new location is saved with an address; coordinates come once it exists.
    if (!objectRecord())
        return;
    showGeoState(m_geoRadio->isChecked());
}

// NaN fails because every comparison with it is false. The argument order matters: longitude
// -122.6 with latitude 45.5 passes, but swapped, -122.6 falls below -90 and fails.
bool LocationEditor::isLocationValid(double longitude, double latitude)
{
    return latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180;
}

std::optional<double> LocationEditor::readCoordinate(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Demands at least one digit, so "-" and "." alone fail while "5." passes. It also keeps out
    // exponents, "inf" and "nan", which from_chars would accept.
    static const QRegularExpression plain(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!plain.match(trimmed).hasMatch())
        return std::nullopt;
    // Never the C library's strtod: it follows LC_NUMERIC, which the session's locale sets,
    // and under de_DE would read "45.5" as 45.
    QByteArray bytes = trimmed.toLatin1();
    // from_chars takes a leading minus but no plus, so "+7.25" goes in as "7.25". The pattern has
    // already ruled out a second sign.
    if (bytes.startsWith('+'))
        bytes.remove(0, 1);
    double value = 0;
    const char *const end = bytes.constData() + bytes.size();
    const auto [stop, error] = std::from_chars(bytes.constData(), end, value);
    // The pattern sets no limit on length, so a very long number can still be out of range for a
    // double; from_chars reports that as an error. The stop check insists that the whole text was
    // used.
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    // Adding 0.0 turns negative zero into plain zero, so a typed "-0" does not come back as "-0"
    // from coordinateText().
    return value + 0.0;
}

QString LocationEditor::coordinateText(double value)
{
    // Fixed notation writes out every zero: the largest double has 309 digits before the point,
    // and the smallest ones need somewhat over 320 characters. 400 leaves room for these and a
    // sign.
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, written.ptr - buffer);
}

// Spaces count as blank. One filled field is enough to make the pair not blank, and
// readCoordinates() then requires both.
bool LocationEditor::coordinatesBlank() const
{
    return m_longitude->text().trimmed().isEmpty() && m_latitude->text().trimmed().isEmpty();
}

void LocationEditor::showMessage(const QString &text)
{
    errorLabel()->setText(text);
    errorLabel()->show();
}

// Checks while the user types, with the same reading that checkFields() uses on saving. The
// coordinates themselves are dropped here; only the error text counts.
void LocationEditor::geoChanged()
{
    if (coordinatesBlank())
        return;
    // Takes away the previous message first, so it disappears as soon as both fields read.
    errorLabel()->hide();
    errorLabel()->clear();
    QString error;
    readCoordinates(&error);
    if (!error.isEmpty())
        showMessage(error);
}

void LocationEditor::datButtonClick()
{
    // The popover is made on the first click and then reused. Connecting inside this branch keeps
    // the handler to one connection; otherwise each click would add another.
    if (!m_calendarPopover) {
        m_calendarPopover = new ItemCalendarPopover(this);
        connect(m_calendarPopover, &ItemCalendarPopover::dateSelected, this,
                [this](const QDate &date, QCalendarWidget *calendar) {
                    if (calendar != m_calendarPopover->calendarView())
                        return;
                    m_calendarPopover->close();
                    setPurchaseTSB(DateUtilities::onDay(date, m_purchaseTSB));
                });
    }
    m_calendarPopover->showAt(m_purchaseDateBtn, m_purchaseTSB.date());
}

// Returns either all four values or nothing, so one unreadable field rejects the set and no
// half-read amounts reach the record.
std::optional<LocationEditor::Amounts> LocationEditor::readAmounts() const
{
    Amounts amounts;
    const auto stored = std::static_pointer_cast<Location>(objectRecord());
    const auto shown = [&stored](Number Location::*amount) {
        return stored ? (*stored).*amount : Number();
    };
    for (auto [edit, target, kept] :
         {std::tuple{m_purchasePrice, &amounts.purchasePrice, shown(&Location::purchasePrice)},
          std::tuple{m_estimatedValue, &amounts.estimatedValue, shown(&Location::estimatedValue)},
          std::tuple{m_mortgageAmount, &amounts.mortgageAmount,
                     shown(&Location::mortgageAmount)}}) {
        // Example: a record with no estimate shows 0 here. Left alone, it stays unset instead of
        // becoming a stored 0, which LocationsScreen would show in place of the purchase price.
        if (!isEdited(edit)) {
            *target = kept;
            continue;
        }
        // Two levels of optional: an empty outer one means the text does not read, while the inner
        // Number is the value to store.
        const std::optional<Number> value = ItemNumberText::amountFieldValue(edit->text(), kept);
        if (!value)
            return std::nullopt;
        *target = *value;
    }
    if (!isEdited(m_interestRate)) {
        amounts.interestRate = shown(&Location::interestRate);
    } else {
        // The result holds either a Number or something else; anything but a Number counts as
        // unreadable.
        const auto rate =
            ItemNumberText::decimalFieldValue(tr("interest rate"), m_interestRate->text());
        if (!std::holds_alternative<Number>(rate))
            return std::nullopt;
        // An emptied rate is 0, as an emptied amount is.
        amounts.interestRate = std::get<Number>(rate).value_or(0.0);
    }
    return amounts;
}

// Tells three outcomes apart: a pair to store, nothing to store with an empty error, and nothing
// with an error text. Callers must look at the error to separate the last two.
std::optional<LocationEditor::Coordinates> LocationEditor::readCoordinates(QString *error) const
{
    error->clear();
    if (!objectRecord() || !m_geoRadio->isChecked() || coordinatesBlank())
        return std::nullopt;
    // One edited field is enough to have both read, since the pair is stored together. Latitude
    // 45.5 typed beside a blank longitude is refused, with a message about the longitude.
    if (!isEdited(m_latitude) && !isEdited(m_longitude))
        return std::nullopt;
    const std::optional<double> latitude = readCoordinate(m_latitude->text());
    const std::optional<double> longitude = readCoordinate(m_longitude->text());
    const auto refuse = [&](const QString &text) {
        *error = text;
        return std::nullopt;
    };
    // The ranges are tested one by one, not through isLocationValid(), so that the message can
    // name the field at fault.
    if (!latitude || *latitude < -90 || *latitude > 90) {
        return refuse(tr("The latitude \"%1\" is not a number from -90 to 90. Type it with a "
                         "point, such as 45.5.")
                          .arg(m_latitude->text().trimmed()));
    }
    if (!longitude || *longitude < -180 || *longitude > 180) {
        return refuse(tr("The longitude \"%1\" is not a number from -180 to 180. Type it with "
                         "a point, such as -122.6.")
                          .arg(m_longitude->text().trimmed()));
    }
    // Filled by position: longitude first, as the struct declares it.
    return Coordinates{*longitude, *latitude};
}

// Gives the message for the first problem found, amounts before coordinates, or nothing when the
// form can be stored. It changes no record.
std::optional<QString> LocationEditor::checkFields() const
{
    if (!readAmounts()) {
        return tr("An amount or the interest rate is not a valid number! Type a number such "
                  "as %1.")
            .arg(ItemNumberText::exampleNumber(12.5));
    }
    QString error;
    // An empty result is no failure by itself, for instance in address mode, so only the error
    // text decides.
    readCoordinates(&error);
    if (!error.isEmpty())
        return error;
    return std::nullopt;
}

// Expects checkFields() to have passed on the same field contents; dereferencing an empty result
// of readAmounts() would be undefined behaviour.
void LocationEditor::writeFields(Record &record)
{
    auto &location = static_cast<Location &>(record);
    // Taken before the last line of this method sets the ID, after which a new location would look
    // like an existing one.
    const bool isNew = m_editedLocationItemID.isEmpty();
    const std::pair<QWidget *, StoredText Location::*> texts[] = {
        {m_lotArea, &Location::lotArea},      {m_floorArea, &Location::floorArea},
        {m_zillowID, &Location::zillowID},    {m_zillowURL, &Location::zillowURL},
        {m_bankInfo, &Location::bankInfo},    {m_managerInfo, &Location::managerInfo},
        {m_tenantInfo, &Location::tenantInfo}};
    for (const auto &[field, member] : texts) {
        // The table holds plain QWidget pointers, so the cast is right only as long as each entry
        // is a QLineEdit. The multi-line address is handled apart for that reason.
        if (isEdited(field))
            location.*member = static_cast<QLineEdit *>(field)->text();
    }
    if (isEdited(m_address))
        location.address = m_address->text();
    if (isEdited(m_purchaseDate))
        location.purchaseTS = m_purchaseTSB;
    // checkFields() has read them already.
    const Amounts amounts = *readAmounts();
    // Assigned without asking isEdited(), because readAmounts() has already put the stored value
    // in for untouched fields.
    location.purchasePrice = amounts.purchasePrice;
    location.estimatedValue = amounts.estimatedValue;
    location.mortgageAmount = amounts.mortgageAmount;
    location.interestRate = amounts.interestRate;
    if (!isNew && (isEdited(m_geoRadio) || isEdited(m_addressRadio)))
        location.useGeoLocation = m_geoRadio->isChecked();
    QString error;
    // With nothing to store, both coordinates stay as they are; switching to address mode does not
    // erase them.
    if (const std::optional<Coordinates> coordinates = readCoordinates(&error)) {
        location.longitude = coordinates->longitude;
        location.latitude = coordinates->latitude;
    }
    // Gives a newly created location its ID here, so editedLocationItemID() names the record after
    // the first save too.
    m_editedLocationItemID = location.ID;
}

// Posts the record as a shared pointer to Location, the type the observer in LocationsScreen asks
// the notification for.
void LocationEditor::announceSave(const GroupRecordPtr &record)
{
    NotificationCenter::defaultCenter().post(Notifications::LocRecordSave,
                                             std::static_pointer_cast<Location>(record));
}
