#pragma once

#include <QList>
#include <QString>

// Some pages of a PDF file written as a PDF file of their own, as they are: text, vectors and
// fonts, by copying the objects those pages use and nothing else. Only a file laid out as Qt
// writes one is taken: one cross-reference table, no object streams, no encryption, a flat page
// tree. For any other the caller draws the pages instead.
namespace PdfPageSubset {

enum class Result { Written, NotTaken, NotWritten };

// Writes `pages` (from 0, in order, each once) of the PDF file at `from` as `to`, whole or not
// at all.
[[nodiscard]] Result write(const QString &from, const QList<int> &pages, const QString &to);

} // namespace PdfPageSubset
