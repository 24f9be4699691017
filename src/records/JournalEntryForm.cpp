/*
 * Turns the journal fields' text into values and back, going through the user's current locale.
 * dateText(), readDate() and the date error message share dateFormat(), so what the field shows
 * follows the pattern it is read by.
 */
#include "records/JournalEntryForm.h"

#include "model/DateUtilities.h"
#include "model/TypedDateReader.h"
#include "platform/LocaleProvider.h"
#include "widgets/ItemNumberText.h"

QString JournalEntryForm::dateFormat()
{
    // A short format such as dd.MM.yy becomes dd.MM.yyyy. One that already has four y's is left
    // alone, because each yy in it would be doubled.
    QString format = LocaleProvider::current().locale().dateFormat(QLocale::ShortFormat);
    // A two-digit year cannot tell 1925 from 2025.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString JournalEntryForm::dateText(const QDateTime &date)
{
    return LocaleProvider::current().locale().toString(date.date(), dateFormat());
}

QDateTime JournalEntryForm::readDate(const QString &text)
{
    return DateUtilities::startOf(
        TypedDateReader::read(LocaleProvider::current().locale(), text.trimmed(), dateFormat()));
}

QString JournalEntryForm::amountText(const Number &amount)
{
    // A null amount shows as zero.
    return ItemNumberText::currencyText(amount.value_or(0.0));
}

std::variant<QString, JournalEntryForm::Values>
JournalEntryForm::read(const QString &name, const QString &desc, const QString &dateText,
                       const QString &amountText, const Number &storedAmount)
{
    // Only this test trims the name; the returned Values keep it as typed.
    if (name.trimmed().isEmpty())
        return tr("Journal entry cannot be empty!");
    const QDateTime date = readDate(dateText);
    if (!date.isValid())
        return tr("The date \"%1\" could not be read. Type it as %2 or pick it in the calendar.")
            .arg(dateText.trimmed(), dateFormat());
    const std::optional<Number> amount = ItemNumberText::amountFieldValue(amountText, storedAmount);
    if (!amount)
        return tr("The amount \"%1\" could not be read. Type a number such as %2.")
            .arg(amountText.trimmed(), ItemNumberText::exampleNumber(12.5));
    return Values{name, desc, date, *amount};
}
