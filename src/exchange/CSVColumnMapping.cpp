#include "exchange/CSVColumnMapping.h"

#include <QCoreApplication>
#include <QHash>

namespace {

const QHash<QString, QString> &aliases()
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("Item"), QStringLiteral("DV_Name")},
        {QStringLiteral("Name"), QStringLiteral("DV_Name")},
        {QStringLiteral("Cost"), QStringLiteral("Price")},
        {QStringLiteral("Quantity"), QStringLiteral("Quantity")},
        {QStringLiteral("Location"), QStringLiteral("Location")},
        {QStringLiteral("Description"), QStringLiteral("Description")},
        {QStringLiteral("Serial Number"), QStringLiteral("Serial number")},
        {QStringLiteral("Category"), QStringLiteral("Tag1")},
        {QStringLiteral("Purchase Date"), QStringLiteral("Purchase date")},
        {QStringLiteral("Notes"), QStringLiteral("Notes")},
        {QStringLiteral("Purchased From"), QStringLiteral("Purchased from")},
    };
    return table;
}

} // namespace

const QStringList &CSVColumnMapping::customKeys()
{
    static const QStringList keys = {QStringLiteral("CustomA"), QStringLiteral("CustomB"),
                                     QStringLiteral("CustomC"), QStringLiteral("CustomD")};
    return keys;
}

QString CSVColumnMapping::shownName(const QString &target)
{
    if (target == QLatin1String("DV_Name"))
        return QCoreApplication::translate("CSVColumnMapping", "Name");
    return target;
}

const QStringList &CSVColumnMapping::defaultCustomHeaders()
{
    static const QStringList headers = {QStringLiteral("Custom_A"), QStringLiteral("Custom_B"),
                                        QStringLiteral("Custom_C"), QStringLiteral("Custom_D")};
    return headers;
}

CSVColumnMapping CSVColumnMapping::propose(const QStringList &header, const QStringList &dvColumns,
                                           const std::array<QString, 4> &customLabels)
{
    const QString nameKey = QStringLiteral("DV_Name");
    const QString locationKey = QStringLiteral("Location");
    CSVColumnMapping mapping;
    mapping.inputColumns.reserve(header.size());
    mapping.mappedArray.reserve(header.size());
    bool nameMet = false;
    for (const QString &field : header) {
        // The untrimmed text: " DV_Name" is not the name column.
        if (field == nameKey)
            nameMet = true;
        const QString source = field.trimmed();
        mapping.inputColumns.append(source);
        QString target;
        if (dvColumns.contains(source) && (source != locationKey || nameMet)) {
            target = source;
        } else {
            for (int i = 0; i < 4 && target.isEmpty(); ++i) {
                if (!customLabels[i].isEmpty() && customLabels[i] == source)
                    target = customKeys().at(i);
            }
            // The headers the export writes for custom fields without a label.
            for (int i = 0; i < 4 && target.isEmpty(); ++i) {
                if (source == defaultCustomHeaders().at(i))
                    target = customKeys().at(i);
            }
            if (target.isEmpty())
                target = aliases().value(source);
        }
        mapping.mappedArray.append(target.isNull() ? QLatin1String("") : target);
    }
    return mapping;
}
