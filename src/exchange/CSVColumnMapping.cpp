#include "exchange/CSVColumnMapping.h"

#include "exchange/CSVItemExport.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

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

QStringList customTargets(const QStringList &headers, const std::array<QString, 4> &customLabels)
{
    // A spreadsheet may have moved the custom columns among themselves. First each column goes
    // to a field whose header in the export is its own, equal ones by place; then one under a
    // labelled field's fallback header (written before the label was set) to that field; the
    // rest to the fields left, in order.
    const qsizetype count = CSVColumnMapping::customKeys().size();
    QStringList exported;
    for (qsizetype field = 0; field < count; ++field)
        exported.append(CSVItemExport::customHeader(field, customLabels.at(field)).trimmed());
    QStringList targets(headers.size());
    QList<bool> taken(count, false);
    // Each column not yet given a field takes the first one left named so; with no names, any.
    const auto assign = [&](const QStringList &names) {
        for (qsizetype place = 0; place < headers.size(); ++place) {
            if (!targets.at(place).isEmpty())
                continue;
            for (qsizetype field = 0; field < count; ++field) {
                if (!taken.at(field) && (names.isEmpty() || names.at(field) == headers.at(place))) {
                    taken[field] = true;
                    targets[place] = CSVColumnMapping::customKeys().at(field);
                    break;
                }
            }
        }
    };
    assign(exported);
    assign(CSVColumnMapping::defaultCustomHeaders());
    assign({});
    return targets;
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
    // is known by the place of each fixed column, and inside the custom block a name can only
    // mean a custom field.
    if (CSVItemExport::isExportHeader(mapping.inputColumns)) {
        mapping.mappedArray = CSVItemExport::columnTargets();
        const qsizetype first = CSVItemExport::leadingHeaders().size();
        const QStringList custom = customTargets(
            mapping.inputColumns.mid(first, CSVItemExport::CustomColumns), customLabels);
        for (qsizetype place = 0; place < custom.size(); ++place)
            mapping.mappedArray[first + place] = custom.at(place);
        return mapping;
    }
    const auto customOf = [&customLabels](const QString &source) {
        for (int i = 0; i < 4; ++i) {
            if (!customLabels[i].isEmpty() && customLabels[i] == source)
                return customKeys().at(i);
        }
        return QString();
    };
    // A name that is both an item field and a custom field's label, met more than once, is
    // one column of each, as the export writes them: a leading field before the custom
    // fields, the custom fields before a trailing one.
    QHash<QString, int> bothMet;
    for (const QString &source : std::as_const(mapping.inputColumns)) {
        if (dvColumns.contains(source) && !customOf(source).isEmpty())
            ++bothMet[source];
    }
    QHash<QString, int> bothSeen;

    // Each column's own names in the order it prefers them, then the names other programs
    // use; a field already fed by an earlier column is passed over, so no two columns feed one.
    struct Choice
    {
        QStringList own;
        QString alias;
        QString standard;
        QString custom;
    };
    QList<Choice> choices;
    choices.reserve(header.size());
    bool nameMet = false;
    for (qsizetype column = 0; column < header.size(); ++column) {
        // The untrimmed text: " DV_Name" is not the name column.
        if (header.at(column) == nameKey)
            nameMet = true;
        const QString &source = mapping.inputColumns.at(column);
        Choice choice;
        choice.custom = customOf(source);
        choice.alias = aliases().value(source);
        choice.standard = dvColumns.contains(source) ? source : choice.alias;
        const bool standardFirst = dvColumns.contains(source) && (source != locationKey || nameMet);
        if (bothMet.value(source) > 1) {
            const bool customFirst =
                CSVItemExport::trailingHeaders().contains(source) && bothSeen[source]++ == 0;
            choice.own = customFirst ? QStringList{choice.custom, source}
                                     : QStringList{source, choice.custom};
        } else if (standardFirst) {
            choice.own = {source};
            if (!choice.custom.isEmpty())
                choice.own.append(choice.custom);
        } else {
            if (!choice.custom.isEmpty())
                choice.own.append(choice.custom);
            // The headers the export writes for custom fields without a label.
            const qsizetype fallback = defaultCustomHeaders().indexOf(source);
            if (fallback >= 0)
                choice.own.append(customKeys().at(fallback));
        }
        choices.append(choice);
    }

    mapping.mappedArray.fill(QLatin1String(""), header.size());
    QSet<QString> taken;
    const auto take = [&mapping, &taken](qsizetype column, const QString &target) {
        if (target.isEmpty() || taken.contains(target))
            return false;
        taken.insert(target);
        mapping.mappedArray[column] = target;
        return true;
    };
    for (qsizetype column = 0; column < header.size(); ++column) {
        for (const QString &target : std::as_const(choices.at(column).own)) {
            if (take(column, target))
                break;
        }
    }
    for (qsizetype column = 0; column < header.size(); ++column) {
        if (mapping.mappedArray.at(column).isEmpty())
            take(column, choices.at(column).alias);
    }
    for (qsizetype column = 0; column < header.size(); ++column) {
        const Choice &choice = choices.at(column);
        const QString &target = mapping.mappedArray.at(column);
        if (choice.custom.isEmpty() || choice.standard.isEmpty() || target.isEmpty())
            continue;
        mapping.collisions[column] = target == choice.custom ? choice.standard : choice.custom;
    }
    return mapping;
}
