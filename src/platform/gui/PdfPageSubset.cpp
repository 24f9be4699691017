/*
 * Cuts pages out of a PDF by copying whole objects under their old numbers. parse() slices the
 * file into objects by means of its cross-reference table, pageObjects() lists the pages, and
 * withKids() rewrites the page tree node for those kept. write() then follows references from the
 * catalogue, that node and the document information, copies what it reaches and builds a new table
 * and trailer. A layout that the parsing steps do not recognise ends in NotTaken before the target
 * is opened, so the caller can still choose another way.
 */
#include "platform/gui/PdfPageSubset.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QSet>

#include <optional>

namespace PdfPageSubset {

namespace {

// `n` bytes of `view` from `from`, as many as there are.
QByteArrayView part(QByteArrayView view, qsizetype from, qsizetype n = -1)
{
    // Offsets come from the file, so the start is clamped into the view; sliced() must not be
    // given a range outside it.
    from = qBound<qsizetype>(0, from, view.size());
    const qsizetype left = view.size() - from;
    return view.sliced(from, n < 0 ? left : qMin(n, left));
}

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c)
{
    return isSpace(c) || c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' ||
           c == '{' || c == '}' || c == '/' || c == '%';
}

bool isNumber(const QByteArray &token)
{
    if (token.isEmpty())
        return false;
    for (const char c : token) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The tokens of an object up to its stream's data or its end: names, numbers, keywords and
// brackets; strings and comments are skipped, since their text is no structure.
QList<QByteArray> tokens(QByteArrayView text)
{
    QList<QByteArray> list;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const char c = text[i];
        if (isSpace(c)) {
            ++i;
        } else if (c == '%') {
            while (i < n && text[i] != '\n' && text[i] != '\r')
                ++i;
        } else if (c == '(') {
            // Parentheses nest in a PDF string, so "(a(b)c)" ends at the last one. A backslash
            // skips the character after it, which keeps "\)" from closing the string.
            int depth = 0;
            for (; i < n; ++i) {
                if (text[i] == '\\')
                    ++i;
                else if (text[i] == '(')
                    ++depth;
                else if (text[i] == ')' && --depth == 0)
                    break;
            }
            ++i;
        } else if (c == '<' && i + 1 < n && text[i + 1] == '<') {
            list.append("<<");
            i += 2;
        } else if (c == '>' && i + 1 < n && text[i + 1] == '>') {
            list.append(">>");
            i += 2;
        } else if (c == '<') {
            while (i < n && text[i] != '>')
                ++i;
            ++i;
        } else if (c == '[' || c == ']') {
            list.append(QByteArray(1, c));
            ++i;
        } else {
            // The first character is taken unchecked, so a name keeps its slash and the next slash
            // ends it: "/Type/Page" gives "/Type" and "/Page". It also guarantees progress on a
            // stray delimiter.
            const qsizetype start = i++;
            while (i < n && !isDelimiter(text[i]))
                ++i;
            list.append(part(text, start, i - start).toByteArray());
            // Stream data is arbitrary bytes and could look like references, so reading stops
            // before it.
            if (list.last() == "stream" || list.last() == "endobj")
                break;
        }
    }
    return list;
}

// The objects a token list refers to ("12 0 R").
QList<int> references(const QList<QByteArray> &list)
{
    QList<int> found;
    // "[3 0 R 7 0 R]" yields 3 and 7: each R looks back at the two numbers before it.
    for (qsizetype i = 2; i < list.size(); ++i) {
        if (list[i] == "R" && isNumber(list[i - 2]) && isNumber(list[i - 1]))
            found.append(list[i - 2].toInt());
    }
    return found;
}

// The token after `key` at the top level of the first dictionary, as "N" of "N 0 R" when
// `reference`.
std::optional<int> referenceOf(const QList<QByteArray> &list, const QByteArray &key)
{
    const qsizetype at = list.indexOf(key);
    // The key needs three tokens after it: "/Root 1 0 R" gives 1. The generation is dropped, as
    // parse() accepts only 0 for objects in use.
    if (at < 0 || at + 3 >= list.size() || list[at + 3] != "R" || !isNumber(list[at + 1]))
        return std::nullopt;
    return list[at + 1].toInt();
}

bool hasType(const QList<QByteArray> &list, const QByteArray &type)
{
    const qsizetype at = list.indexOf("/Type");
    return at >= 0 && at + 1 < list.size() && list[at + 1] == type;
}

struct Document
{
    // Owns the bytes that `objects` points into, so it must stay unchanged as long as those views
    // are used.
    QByteArray data;
    // Each object's bytes, "N 0 obj" to the next object, by number.
    QMap<int, QByteArrayView> objects;
    int root = 0;
    std::optional<int> info;
};

// Reads the cross-reference table and the trailer; nothing for a file laid out otherwise.
std::optional<Document> parse(QByteArray data)
{
    Document document;
    document.data = std::move(data);
    const QByteArrayView all(document.data);
    const qsizetype startxref = all.lastIndexOf("startxref");
    if (startxref < 0)
        return std::nullopt;
    // Skips the nine letters of "startxref"; the number that follows is the table's offset in the
    // file.
    const QList<QByteArray> tail = tokens(part(all, startxref + 9, 32));
    if (tail.isEmpty() || !isNumber(tail.first()))
        return std::nullopt;
    const qsizetype xref = tail.first().toLongLong();
    // A file whose cross-reference is a stream has an object header at this place and is refused
    // here.
    if (xref <= 0 || xref >= all.size() || !part(all, xref).startsWith("xref"))
        return std::nullopt;
    // The table: "xref", then subsections "first count" of "offset generation n|f".
    const qsizetype trailerAt = all.indexOf("trailer", xref);
    if (trailerAt < 0)
        return std::nullopt;
    const QList<QByteArray> table = tokens(part(all, xref + 4, trailerAt - xref - 4));
    // Keyed by offset, not number, so that walking the map meets the objects in file order and
    // each one's end can be read off its successor.
    QMap<qsizetype, int> byOffset;
    for (qsizetype i = 0; i + 1 < table.size();) {
        if (!isNumber(table[i]) || !isNumber(table[i + 1]))
            return std::nullopt;
        const int first = table[i].toInt();
        const int count = table[i + 1].toInt();
        i += 2;
        // Checked before the loop, which reads three tokens per entry without looking at the size
        // again.
        if (i + 3 * qsizetype(count) > table.size())
            return std::nullopt;
        for (int k = 0; k < count; ++k, i += 3) {
            // Free entries hold no object. After a header "0 3", the entries stand for objects 0,
            // 1 and 2.
            if (table[i + 2] != "n")
                continue;
            // Objects of a later generation come of edits, which Qt never writes.
            if (table[i + 1].toInt() != 0)
                return std::nullopt;
            byOffset.insert(table[i].toLongLong(), first + k);
        }
    }
    const QList<QByteArray> trailer = tokens(part(all, trailerAt + 7, startxref - trailerAt - 7));
    // These point to an earlier table, an additional cross-reference stream or encrypted content;
    // with any of them, this one table would not describe the file fully or readably.
    for (const char *unsupported : {"/Prev", "/XRefStm", "/Encrypt"}) {
        if (trailer.contains(unsupported))
            return std::nullopt;
    }
    const std::optional<int> root = referenceOf(trailer, "/Root");
    if (!root)
        return std::nullopt;
    document.root = *root;
    document.info = referenceOf(trailer, "/Info");
    for (auto it = byOffset.cbegin(); it != byOffset.cend(); ++it) {
        const auto next = std::next(it);
        // With objects at 15 and 120 and the table at 300, the slices are 15 to 119 and 120 to
        // 299.
        const qsizetype end = next == byOffset.cend() ? xref : next.key();
        if (it.key() <= 0 || end <= it.key() || end > xref)
            return std::nullopt;
        const QByteArrayView text = part(all, it.key(), end - it.key());
        // Confirms that the offset really leads to "N 0 obj" with the number from the table; a
        // wrong slice would be copied unnoticed otherwise.
        const QList<QByteArray> head = tokens(text.first(qMin<qsizetype>(text.size(), 32)));
        if (head.size() < 3 || head[0] != QByteArray::number(it.value()) || head[2] != "obj")
            return std::nullopt;
        document.objects.insert(it.value(), text);
    }
    return document;
}

// `pages` of the flat page tree at `pagesNode`, as object numbers; nothing for a deeper tree.
std::optional<QList<int>> pageObjects(const Document &document, int pagesNode)
{
    // A number without an object gives an empty view, hence no tokens, and is refused by the type
    // check.
    const QList<QByteArray> node = tokens(document.objects.value(pagesNode));
    if (!hasType(node, "/Pages"))
        return std::nullopt;
    const qsizetype kids = node.indexOf("/Kids");
    if (kids < 0 || kids + 1 >= node.size() || node[kids + 1] != "[")
        return std::nullopt;
    const qsizetype close = node.indexOf("]", kids);
    if (close < 0)
        return std::nullopt;
    const QList<int> list = references(node.mid(kids + 1, close - kids));
    for (const int page : list) {
        // A page that inherits from a node in between would lose it.
        if (!hasType(tokens(document.objects.value(page)), "/Page"))
            return std::nullopt;
    }
    return list;
}

// The page tree node's bytes with only `kids` for children.
QByteArray withKids(QByteArrayView node, const QList<int> &kids)
{
    // Expects a node that pageObjects() has accepted, since the array's position is not checked
    // again here.
    QByteArray text = node.toByteArray();
    const qsizetype kidsAt = text.indexOf("/Kids");
    const qsizetype open = text.indexOf('[', kidsAt);
    const qsizetype close = text.indexOf(']', open);
    QByteArray list;
    for (const int kid : kids)
        list += QByteArray::number(kid) + " 0 R ";
    text.replace(open + 1, close - open - 1, list);
    const qsizetype countAt = text.indexOf("/Count");
    // The count has to agree with the new children: "/Count 10" becomes "/Count 3" when three
    // pages are kept.
    if (countAt >= 0) {
        qsizetype start = countAt + 6;
        while (start < text.size() && isSpace(text[start]))
            ++start;
        qsizetype end = start;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        text.replace(start, end - start, QByteArray::number(kids.size()));
    }
    return text;
}

} // namespace

Result write(const QString &from, const QList<int> &pages, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return Result::NotTaken;
    const std::optional<Document> document = parse(source.readAll());
    if (!document || document->objects.isEmpty())
        return Result::NotTaken;
    const std::optional<int> pagesNode =
        referenceOf(tokens(document->objects.value(document->root)), "/Pages");
    if (!pagesNode)
        return Result::NotTaken;
    const std::optional<QList<int>> all = pageObjects(*document, *pagesNode);
    if (!all)
        return Result::NotTaken;
    QList<int> kept;
    for (const int page : pages) {
        // One page number out of range refuses the whole request, rather than leaving a page out
        // silently.
        if (page < 0 || page >= all->size())
            return Result::NotTaken;
        // For a tree of objects 3, 7 and 9, pages 0 and 2 keep 3 and 9.
        kept.append(all->at(page));
    }
    const QByteArray pagesText = withKids(document->objects.value(*pagesNode), kept);

    // Every object the kept pages, the catalogue and the document's information reach; the
    // other pages are left out even where something names them.
    const QSet<int> dropped =
        QSet<int>(all->cbegin(), all->cend()) - QSet<int>(kept.cbegin(), kept.cend());
    QSet<int> reached;
    QList<int> waiting = {document->root, *pagesNode};
    if (document->info)
        waiting.append(*document->info);
    while (!waiting.isEmpty()) {
        const int object = waiting.takeLast();
        // Objects refer to each other in circles, as a page does to its parent, so the check on
        // `reached` is what ends the loop.
        if (reached.contains(object) || dropped.contains(object) ||
            !document->objects.contains(object))
            continue;
        reached.insert(object);
        // The rewritten node is followed instead of the old one, as it is the one that will be
        // written.
        const QByteArrayView text =
            object == *pagesNode ? QByteArrayView(pagesText) : document->objects.value(object);
        waiting.append(references(tokens(text)));
    }

    // The header is kept with its version digit, as in "%PDF-1.4", because the objects are copied
    // unchanged.
    QByteArray out = QByteArrayView(document->data).first(8).toByteArray();
    if (!out.startsWith("%PDF-1."))
        return Result::NotTaken;
    // A comment of bytes above 127, by PDF convention, tells programs that the file is binary.
    out += "\n%\xE2\xE3\xCF\xD3\n";
    // Numbers stay as they were, so references inside copied objects remain right; the table
    // covers the gaps too.
    const int size = document->objects.lastKey() + 1;
    QList<qsizetype> offsets(size, -1);
    for (int object = 0; object < size; ++object) {
        if (!reached.contains(object))
            continue;
        // Taken before the object is appended, so it is the place where "N 0 obj" begins; -1 keeps
        // marking objects left out.
        offsets[object] = out.size();
        out += object == *pagesNode ? QByteArrayView(pagesText) : document->objects.value(object);
        if (!out.endsWith('\n'))
            out += '\n';
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(size) + "\n";
    for (int object = 0; object < size; ++object) {
        // Each entry must be exactly 20 bytes, trailing space and newline included, because
        // readers compute its position. Offset 15 becomes "0000000015 00000 n"; an object left out
        // gets a free entry.
        out += offsets[object] < 0
                   ? QByteArray("0000000000 65535 f \n")
                   : QByteArray::number(offsets[object]).rightJustified(10, '0') + " 00000 n \n";
    }
    out += "trailer\n<< /Size " + QByteArray::number(size) + " /Root " +
           QByteArray::number(document->root) + " 0 R";
    // Named only if it was copied, so that the trailer does not point to a free entry.
    if (document->info && reached.contains(*document->info))
        out += " /Info " + QByteArray::number(*document->info) + " 0 R";
    out += " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";

    // QSaveFile replaces the target only on commit(), so a failed open or a short write leaves an
    // existing file as it was.
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly) || target.write(out) != out.size() || !target.commit())
        return Result::NotWritten;
    return Result::Written;
}

} // namespace PdfPageSubset
