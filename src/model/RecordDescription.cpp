/*
 * Turns a record into one line of text by walking the field table of its class. describe() writes
 * the frame and the keys and asks fieldText() for each value; fieldText() calls describe() again
 * for the elements of a record list, so nested records come out in the same form.
 */
#include "model/RecordDescription.h"

#include "model/Record.h"
#include "model/RecordDateText.h"

namespace {

const QString kNull = QStringLiteral("(null)");

QString numberText(const Number &number)
{
    // At most 15 significant digits, trailing zeros dropped: 0.1 + 0.2 reads "0.3", and 1e15 reads
    // "1e+15".
    return number ? QString::number(*number, 'g', 15) : kNull;
}

QString fieldText(const FieldInfo &field, const Record &record)
{
    switch (field.kind) {
    case FieldKind::Text: {
        const StoredText &text = field.valueIn<StoredText>(record);
        // Only a null text reads as missing; an empty one leaves nothing after the equals sign.
        return text.isNull() ? kNull : text.toString();
    }
    case FieldKind::Identifier: {
        const QString &text = field.valueIn<QString>(record);
        return text.isNull() ? kNull : text;
    }
    case FieldKind::WholeNumber:
    case FieldKind::Amount:
        return numberText(field.valueIn<Number>(record));
    case FieldKind::Flag:
        return field.valueIn<bool>(record) ? QStringLiteral("1") : QStringLiteral("0");
    case FieldKind::Position:
        return QString::number(field.valueIn<int>(record));
    case FieldKind::Date: {
        const QDateTime &date = field.valueIn<QDateTime>(record);
        if (!date.isValid())
            return kNull;
        char text[32];
        // The text is not zero-terminated, so the returned length must go along with it.
        const int length = RecordMapper::detail::formatDateBytes(date, text);
        return QString::fromLatin1(text, length);
    }
    case FieldKind::IdentifierList: {
        const IdentifierList &list = field.valueIn<IdentifierList>(record);
        return list ? QStringLiteral("(%1)").arg(list->join(QStringLiteral(", "))) : kNull;
    }
    case FieldKind::RecordList: {
        // A negative size means no list; an empty list reads "()".
        const qsizetype size = field.listSize(record);
        if (size < 0)
            return kNull;
        QStringList elements;
        for (qsizetype i = 0; i < size; ++i)
            elements.append(describe(field.elementAt(record, i)));
        return QStringLiteral("(%1)").arg(elements.join(QStringLiteral(", ")));
    }
    case FieldKind::RawJson: {
        const RawJson &raw = field.valueIn<RawJson>(record);
        return raw ? QString::fromUtf8(*raw) : kNull;
    }
    }
    return kNull;
}

} // namespace

QString describe(const Record &record)
{
    const RecordClass &cls = record.recordClass();
    QString text = QLatin1String(cls.name) + QStringLiteral(" {");
    // Gives "Name { a = 1; b = (null) }", and "Name { }" for a class without fields.
    bool first = true;
    for (const FieldInfo &field : cls.fields) {
        text += first ? QStringLiteral(" ") : QStringLiteral("; ");
        first = false;
        text += QString::fromUtf8(field.key.data(), qsizetype(field.key.size()));
        text += QStringLiteral(" = ");
        text += fieldText(field, record);
    }
    text += QStringLiteral(" }");
    return text;
}
