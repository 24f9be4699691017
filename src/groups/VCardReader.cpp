/*
 * Turns the bytes of a vCard file into person records in stages. unfold() first joins physical
 * lines into logical ones, parseLine() splits each into name, parameters and raw value, and
 * readPeople() walks the results, filling one open card between BEGIN and END. Values stay bytes
 * until textOf() decodes them, because each property may state its own encoding and character set;
 * structured values are split only after that. A line or text that cannot be read gives up the
 * whole file, not just its card.
 */
#include "groups/VCardReader.h"

#include <QStringDecoder>

namespace VCardReader {

namespace {

// One property line after unfolding: "group.NAME;PARAM=value;BARE:value".
struct Property
{
    // In upper case and without its group, so "item1.tel" is kept as TEL.
    QByteArray name;
    // Keys are in upper case. A key may occur more than once; param() gathers the values of all
    // its entries.
    QList<QPair<QByteArray, QByteArray>> params;
    // Still encoded and escaped, exactly as it stood after the colon.
    QByteArray value;

    // The values of a parameter, upper-cased; bare 2.1 parameters count as TYPE, ENCODING or
    // CHARSET by what they say.
    QList<QByteArray> param(const QByteArray &key) const
    {
        QList<QByteArray> values;
        for (const auto &[k, v] : params) {
            if (k == key) {
                // "TYPE=home,voice" gives HOME and VOICE, the same as two separate TYPE
                // parameters.
                for (const QByteArray &part : v.split(','))
                    values.append(part.trimmed().toUpper());
            }
        }
        return values;
    }
    QByteArray encoding() const
    {
        const QList<QByteArray> values = param("ENCODING");
        // The first encoding named counts; an empty result means the value is taken as plain.
        return values.isEmpty() ? QByteArray() : values.first();
    }
};

bool isQuotedPrintable(const QByteArray &encoding)
{
    return encoding == "QUOTED-PRINTABLE";
}

bool isBase64(const QByteArray &encoding)
{
    return encoding == "BASE64" || encoding == "B";
}

std::optional<Property> parseLine(const QByteArray &line)
{
    // The colon that ends the name and parameters lies outside quotes.
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    // Turns away a line without a colon and one that begins with it, as neither has a name.
    if (colon <= 0)
        return std::nullopt;
    Property property;
    const QList<QByteArray> head = line.left(colon).split(';');
    QByteArray name = head.first().trimmed().toUpper();
    // In "ITEM1.TEL" the dot is at 5, so the name starts at 6.
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.mid(dot + 1);
    property.name = name;
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QByteArray param = head[i].trimmed();
        const qsizetype equals = param.indexOf('=');
        if (equals < 0) {
            const QByteArray bare = param.toUpper();
            if (isQuotedPrintable(bare) || isBase64(bare) || bare == "8BIT")
                property.params.append({"ENCODING", bare});
            else
                property.params.append({"TYPE", bare});
            continue;
        }
        QByteArray value = param.mid(equals + 1);
        // The size test leaves a lone quote alone, which would otherwise count as both the opening
        // and the closing one.
        if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2)
            value = value.mid(1, value.size() - 2);
        property.params.append({param.left(equals).toUpper(), value});
    }
    // Later colons belong to the value: "TEL:tel:+1555" keeps "tel:+1555".
    property.value = line.mid(colon + 1);
    return property;
}

QByteArray decodeQuotedPrintable(const QByteArray &text)
{
    // The result stays in bytes because one character may take several escapes: "=C3=A9" gives the
    // bytes C3 and A9, which together are one UTF-8 letter.
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size()) {
            bool ok = false;
            const int value = text.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                bytes.append(char(value));
                i += 2;
                continue;
            }
        }
        // An equals sign with no hexadecimal number after it ends up here and is kept as text.
        bytes.append(text[i]);
    }
    return bytes;
}

// The property's text in its character set; none when the bytes are not in it.
std::optional<QString> textOf(const Property &property)
{
    QByteArray bytes = property.value;
    if (isQuotedPrintable(property.encoding()))
        bytes = decodeQuotedPrintable(bytes);
    const QList<QByteArray> charsets = property.param("CHARSET");
    const QByteArray charset = charsets.isEmpty() ? QByteArray("UTF-8") : charsets.first();
    QStringDecoder decoder(charset.constData(), QStringDecoder::Flag::Stateless);
    // A character set Qt does not know is read as UTF-8, which can still fail below if the bytes
    // do not fit.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Splits a structured value at its unescaped separators and undoes the escapes.
QStringList components(const QString &value, QChar separator)
{
    // With ";" as separator, "Doe\;Smith;Jane" gives "Doe;Smith" and "Jane". Escapes and
    // separators are handled in the same pass, since undoing the escapes first would make the
    // escaped semicolon look like a separator. A backslash at the very end is kept.
    QStringList parts;
    QString part;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            part.append(next == QLatin1Char('n') || next == QLatin1Char('N') ? QChar('\n') : next);
        } else if (c == separator) {
            parts.append(part);
            part.clear();
        } else {
            part.append(c);
        }
    }
    // The last part has no separator after it, so it is added here; an empty value gives one empty
    // part.
    parts.append(part);
    return parts;
}

QString unescaped(const QString &value)
{
    // With the null character as separator, commas and semicolons stay in the text and only the
    // escapes are undone.
    return components(value, QChar()).join(QString());
}

QString component(const QStringList &parts, qsizetype index)
{
    // Writers may leave off trailing components, so a missing one reads as empty.
    return index < parts.size() ? parts[index].trimmed() : QString();
}

QByteArray photoData(const Property &property)
{
    // Folding can leave blanks inside the data: simplified() turns every run of white space into
    // one space, and the replace removes those.
    if (isBase64(property.encoding()))
        return QByteArray::fromBase64(property.value.simplified().replace(' ', ""));
    const QByteArray value = property.value.trimmed();
    if (!value.startsWith("data:"))
        return QByteArray(); // a link to a picture elsewhere
    const qsizetype comma = value.indexOf(',');
    // Only a "data:" URL whose header ends in ";base64" is decoded; other forms give no picture.
    if (comma < 0 || !value.left(comma).endsWith(";base64"))
        return QByteArray();
    return QByteArray::fromBase64(value.mid(comma + 1));
}

// Finds the colon that ends a line's name and parameters, scanning each byte once however
// often the line grows.
class HeadScanner
{
public:
    // The name and parameters once the colon is in `line`; none while it is not.
    std::optional<Property> headOf(const QByteArray &line)
    {
        // Resumes where the last call stopped, so between calls the line may only grow at its end.
        // The position stays on the colon once it is found.
        for (; m_scanned < line.size(); ++m_scanned) {
            const char c = line[m_scanned];
            if (c == '"')
                m_quoted = !m_quoted;
            else if (c == ':' && !m_quoted)
                return parseLine(line.left(m_scanned + 1));
        }
        return std::nullopt;
    }

private:
    // Bytes of the line already examined, with the quote state reached at that point.
    qsizetype m_scanned = 0;
    bool m_quoted = false;
};

// Joins folded lines in one pass: a line starting with a space or a tab continues the one
// before, a QUOTED-PRINTABLE line ending in "=" continues on the next, and the BASE64 data of a
// 2.1 photo runs until an empty line.
QList<QByteArray> unfold(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    bool inBase64 = false;
    // Of the line being joined: whether its head has been read and says QUOTED-PRINTABLE.
    HeadScanner scanner;
    bool headRead = false;
    bool quotedPrintable = false;
    qsizetype start = 0;
    // The "<=" gives one more, empty line after a final line break. A last line without a break
    // sets start to one past the size, which ends the loop.
    while (start <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        // A view into the input, without a copy; the bytes are copied once they are added to a
        // joined line.
        QByteArrayView line(bytes.constData() + start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        const bool continues = !line.isEmpty() && (line[0] == ' ' || line[0] == '\t');
        // Worked out before the line is joined, while the last entry still shows whether it ended
        // in "=".
        const bool softBreak = quotedPrintable && !lines.isEmpty() && lines.last().endsWith('=');
        if (!lines.isEmpty() && softBreak) {
            // The soft break is tested before folding because its continuation is taken whole:
            // after "ab=" the line " cd" gives "ab cd", where unfolding would drop the space.
            lines.last().chop(1);
            lines.last().append(line);
        } else if (!lines.isEmpty() && continues) {
            // Just the one fold character goes; further blanks belong to the value.
            lines.last().append(line.sliced(1));
        } else if (!lines.isEmpty() && inBase64 && !line.isEmpty() && !line.contains(':')) {
            // Photo lines need no leading space here. A colon never occurs in BASE64, so a line
            // with one, such as "END:VCARD", starts a new property even if the empty line is
            // missing.
            lines.last().append(line);
        } else {
            if (line.isEmpty())
                inBase64 = false;
            lines.append(line.toByteArray());
            // The scan state belongs to one joined line and must start afresh with each new one.
            scanner = HeadScanner();
            headRead = false;
            quotedPrintable = false;
            if (const auto property = HeadScanner().headOf(lines.last()))
                inBase64 = isBase64(property->encoding());
        }
        // The head itself may be folded over several lines, so the search goes on as the line
        // grows until its colon turns up.
        if (!headRead) {
            if (const auto head = scanner.headOf(lines.last())) {
                headRead = true;
                quotedPrintable = isQuotedPrintable(head->encoding());
            }
        }
    }
    return lines;
}

} // namespace

std::optional<QList<PersonRecord>> readPeople(const QByteArray &bytes)
{
    // A zero byte marks the input as binary, or as text in a wide encoding, which this reader does
    // not take.
    if (bytes.contains('\0'))
        return std::nullopt;
    QList<PersonRecord> people;
    std::optional<PersonRecord> person;
    QString formattedName;
    bool hasName = false;
    for (const QByteArray &line : unfold(bytes)) {
        if (line.trimmed().isEmpty())
            continue;
        const auto property = parseLine(line);
        if (!property)
            return std::nullopt;
        const QByteArray upperValue = property->value.trimmed().toUpper();
        if (property->name == "BEGIN" && upperValue == "VCARD") {
            // A card inside a card is refused, so at most one is open at a time.
            if (person)
                return std::nullopt;
            person = PersonRecord();
            formattedName.clear();
            hasName = false;
            continue;
        }
        // Properties outside a card are skipped, though their lines must still have parsed.
        if (!person)
            continue;
        if (property->name == "END" && upperValue == "VCARD") {
            // FN may come before or after N, so the choice waits until the card ends. Without a
            // usable N the whole formatted name goes into the given name.
            if (!hasName)
                person->givenName = formattedName;
            people.append(*person);
            person.reset();
            continue;
        }
        // Handled ahead of textOf(), as picture data is not text. A later PHOTO in the same card
        // replaces an earlier one.
        if (property->name == "PHOTO") {
            person->imageData = photoData(*property);
            continue;
        }
        const std::optional<QString> text = textOf(*property);
        // This also holds for properties that are not used below: undecodable text in any of them
        // refuses the file.
        if (!text)
            return std::nullopt;
        if (property->name == "N") {
            const QStringList parts = components(*text, QLatin1Char(';'));
            // "Doe;Jane;;;" gives the family name Doe and the given name Jane.
            person->familyName = component(parts, 0);
            person->givenName = component(parts, 1);
            hasName = !person->familyName.isEmpty() || !person->givenName.isEmpty();
        } else if (property->name == "FN") {
            formattedName = unescaped(*text).trimmed();
        } else if (property->name == "TEL") {
            QString number = unescaped(*text).trimmed();
            // Version 4.0 may give the number as a URI; the four characters of its scheme are cut
            // off.
            if (number.startsWith(QStringLiteral("tel:"), Qt::CaseInsensitive))
                number = number.mid(4);
            if (!number.isEmpty())
                person->phoneNumbers.append(number);
        } else if (property->name == "EMAIL") {
            const QString address = unescaped(*text).trimmed();
            if (!address.isEmpty())
                person->emailAddresses.append(address);
        } else if (property->name == "ADR") {
            const QStringList parts = components(*text, QLatin1Char(';'));
            PostalAddress address;
            // The street first, then the extended part (flat, suite) and the post office box.
            for (qsizetype i : {2, 1, 0}) {
                // For ";Flat 2;12 Main St;..." the street becomes "12 Main St", then "Flat 2"; the
                // empty box adds nothing. An escaped line break within a component makes separate
                // street lines.
                for (const QString &line : component(parts, i).split(QLatin1Char('\n')))
                    if (!line.trimmed().isEmpty())
                        address.street.append(line.trimmed());
            }
            address.locality = component(parts, 3);
            address.region = component(parts, 4);
            address.postalCode = component(parts, 5);
            address.country = component(parts, 6);
            person->postalAddresses.append(address);
        }
    }
    // A card still open at the end means the file was cut short.
    if (person || people.isEmpty())
        return std::nullopt;
    return people;
}

} // namespace VCardReader
