#include "exchange/CSVColumnMapping.h"

#include "exchange/CSVItemExport.h"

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
    for (const QString &field : header)
        mapping.inputColumns.append(field.trimmed());
    mapping.collisions.fill(QLatin1String(""), header.size());
    // A label may equal another column's header ("Quantity", "Tag1"): the export's own file
    // is known by the place of each column, not by its labels.
    if (CSVItemExport::isExportHeader(mapping.inputColumns)) {
        mapping.mappedArray = CSVItemExport::columnTargets();
        return mapping;
    }
    mapping.mappedArray.reserve(header.size());
    bool nameMet = false;
    for (qsizetype column = 0; column < header.size(); ++column) {
        // The untrimmed text: " DV_Name" is not the name column.
        if (header.at(column) == nameKey)
            nameMet = true;
        const QString &source = mapping.inputColumns.at(column);
        QString custom;
        for (int i = 0; i < 4 && custom.isEmpty(); ++i) {
            if (!customLabels[i].isEmpty() && customLabels[i] == source)
                custom = customKeys().at(i);
        }
        const QString standard = dvColumns.contains(source) ? source : aliases().value(source);
        QString target;
        if (dvColumns.contains(source) && (source != locationKey || nameMet)) {
            target = source;
        } else {
            target = custom;
            // The headers the export writes for custom fields without a label.
            for (int i = 0; i < 4 && target.isEmpty(); ++i) {
                if (source == defaultCustomHeaders().at(i))
                    target = customKeys().at(i);
            }
            if (target.isEmpty())
                target = aliases().value(source);
        }
        if (!custom.isEmpty() && !standard.isEmpty())
            mapping.collisions[column] = target == custom ? standard : custom;
        mapping.mappedArray.append(target.isNull() ? QLatin1String("") : target);
    }
    return mapping;
}
