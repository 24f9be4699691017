#include "exchange/CSVNumberForms.h"

#include "exchange/CSVCellReader.h"
#include "exchange/CSVColumnMapping.h"
#include "exchange/CSVItemExport.h"
#include "model/DirectionMarks.h"
#include "model/TypedNumberReader.h"

#include <charconv>
#include <cmath>

namespace {

// What a column's cells tell of its form.
struct Evidence
{
    qsizetype plainOnly = 0;
    qsizetype localOnly = 0;
    qsizetype bothWays = 0;
    // Of those, the cells the export would have written otherwise ("1.500" for 1.5): typed,
    // and so the one to show.
    qsizetype typedBothWays = 0;
    QString plainCell;
    QString localCell;
    QString bothCell;
    double plain = 0.0;
    double local = 0.0;
};

} // namespace

QString CSVNumberForms::numberText(const QString &cell)
{
    return cell.startsWith(QLatin1Char('\'')) ? cell.mid(1) : cell;
}

std::optional<double> CSVNumberForms::readPlain(const QString &text)
{
    // Without the invisible direction marks a right-to-left text puts around a number, as the
    // locale's reader passes them over.
    const auto invisible = [](QChar c) { return c.isSpace() || DirectionMarks::isMark(c); };
    QStringView number(text);
    while (!number.isEmpty() && invisible(number.front()))
        number = number.mid(1);
    while (!number.isEmpty() && invisible(number.back()))
        number.chop(1);
    constexpr qsizetype Longest = 400;
    char digits[Longest];
    qsizetype length = 0;
    for (const QChar c : number) {
        if (DirectionMarks::isMark(c))
            continue;
        if (c.unicode() > 0x7f || length == Longest)
            return std::nullopt;
        digits[length++] = char(c.unicode());
    }
    const char *begin = digits;
    const char *const end = digits + length;
    // One sign: from_chars takes a minus, never a plus, and "+-5" is no number.
    if (begin != end && *begin == '+' && ++begin != end && *begin == '-')
        return std::nullopt;
    if (begin == end)
        return std::nullopt;
    double value = 0.0;
    const auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool CSVNumberForms::isOwnHeader(const QString &header, const std::array<QString, 4> &customLabels)
{
    if (header.isEmpty())
        return false;
    for (const QString &label : customLabels) {
        if (label == header)
            return true;
    }
    return CSVItemExport::leadingHeaders().contains(header) ||
           CSVItemExport::trailingHeaders().contains(header) ||
           CSVColumnMapping::defaultCustomHeaders().contains(header);
}

CSVNumberForms CSVNumberForms::decide(const QList<QStringList> &lines,
                                      const QStringList &fromColumns, const QStringList &toColumns,
                                      const std::array<QString, 4> &customLabels,
                                      const std::function<bool(const QStringList &)> &isRead)
{
    CSVNumberForms forms;
    forms.m_plain.fill(false, toColumns.size());
    QList<bool> read(lines.size(), true);
    if (isRead) {
        for (qsizetype l = 1; l < lines.size(); ++l)
            read[l] = isRead(lines.at(l));
    }
    // The export's whole header: every column stands under the export's own name.
    const bool exportHeader = CSVItemExport::isExportHeader(fromColumns);
    const TypedNumberReader locale;
    for (qsizetype column = 0; column < toColumns.size(); ++column) {
        std::optional<CSVCellReader::Kind> kind;
        for (const auto &[key, keyKind] : CSVCellReader::typedKeys()) {
            if (key == toColumns.at(column) && keyKind != CSVCellReader::Kind::Date)
                kind = keyKind;
        }
        // Every column that feeds a number, whatever brought its header to the field: an
        // alias, a label or a choice by hand takes the cells along as they are written.
        if (!kind)
            continue;
        const bool amount = *kind == CSVCellReader::Kind::Money;
        Evidence seen;
        for (qsizetype l = 1; l < lines.size(); ++l) {
            const QStringList &line = lines.at(l);
            if (column >= line.size() || !read.at(l))
                continue;
            const QString text = numberText(line.at(column)).trimmed();
            if (text.isEmpty())
                continue;
            const std::optional<double> plain = readPlain(text);
            const TypedNumberReader::Result local =
                amount ? locale.readAmountInLocaleForm(text) : locale.readDecimalInLocaleForm(text);
            if (plain && local) {
                if (*plain != local.value) {
                    const bool typed = CSVItemExport::plainNumberText(*plain) != text;
                    if (seen.bothWays++ == 0 || (typed && seen.typedBothWays == 0)) {
                        seen.bothCell = text;
                        seen.plain = *plain;
                        seen.local = local.value;
                    }
                    seen.typedBothWays += typed ? 1 : 0;
                }
            } else if (plain) {
                if (seen.plainOnly++ == 0)
                    seen.plainCell = text;
            } else if (local) {
                if (seen.localOnly++ == 0)
                    seen.localCell = text;
            }
        }
        // Where the cells tell nothing apart, the header's origin does: the export writes
        // plain decimals, a person and another program the locale's form.
        const bool undecided = seen.plainOnly == 0 && seen.localOnly == 0;
        const bool plain =
            seen.plainOnly > 0 ||
            (undecided && (exportHeader || isOwnHeader(fromColumns.value(column), customLabels)));
        forms.m_plain[column] = plain;
        const bool mixed = seen.plainOnly > 0 && seen.localOnly > 0;
        // A cell that reads two ways is told in either form, even beside cells that decide
        // it: among the export's plain decimals a person may have typed "1.299" in the
        // locale's form, which the export would have written so too, and into a column of the
        // locale's form pasted a plain decimal.
        if (!(mixed || seen.bothWays > 0))
            continue;
        Doubt doubt;
        doubt.column = column;
        doubt.target = toColumns.at(column);
        doubt.plainForm = plain;
        doubt.byHeader = undecided;
        doubt.mixed = mixed;
        doubt.plainCell = seen.plainCell;
        doubt.localCell = seen.localCell;
        doubt.cell = seen.bothCell;
        doubt.plain = seen.plain;
        doubt.local = seen.local;
        forms.m_doubts.append(doubt);
    }
    return forms;
}
