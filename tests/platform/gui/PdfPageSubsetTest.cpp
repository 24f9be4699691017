/*
 * Makes a four-page PDF in a temporary folder, has PdfPageSubset::write cut pages out of it, and
 * reads the result back with QPdfDocument. One test compares the text of each page written with
 * the source's; the other checks which result comes back when the source, the page or the target
 * is no good. Pages are given by index from 0, so index 1 is "Page 2 of the list".
 */
#include "platform/gui/PdfPageSubset.h"

#include "support/UpdatedPdf.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

// Four pages, each with its number in text and a line drawn, the fonts shared among them.
QString writeFourPages(const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setTitle(QStringLiteral("Four pages"));
    QPainter painter(&writer);
    for (int page = 1; page <= 4; ++page) {
        // The painter opens the first page itself; a newPage before it would leave a blank page in
        // front and make five.
        if (page > 1)
            writer.newPage();
        painter.drawText(QPointF(72, 72), QStringLiteral("Page %1 of the list").arg(page));
        painter.drawLine(QPointF(72, 100), QPointF(300, 100 + 20 * page));
    }
    return path;
}

// A file that doesn't load gives the one entry "unreadable", so a failed comparison shows the
// reason instead of an empty list.
QStringList textsOf(const QString &path)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return {QStringLiteral("unreadable")};
    QStringList texts;
    for (int page = 0; page < document.pageCount(); ++page)
        texts << document.getAllText(page).text().trimmed();
    return texts;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(PdfPageSubset, ThePagesChosenAreWrittenAsTheyAreWithNothingOfTheOthers)
{
    QTemporaryDir dir;
    const QString source = writeFourPages(dir.filePath("four.pdf"));
    const QStringList all = textsOf(source);
    ASSERT_EQ(all.size(), 4);
    ASSERT_EQ(all[1], "Page 2 of the list");
    const QString out = dir.filePath("part.pdf");
    // The order given counts: {3, 0} must give page 4 and then page 1. The same output path is
    // used each time, so a write must also replace the file before it.
    for (const QList<int> &pages : {QList<int>{1}, QList<int>{0, 3}, QList<int>{1, 2, 3},
                                    QList<int>{3, 0}, QList<int>{0, 1, 2, 3}}) {
        QStringList names;
        for (const int page : pages)
            names << QString::number(page);
        SCOPED_TRACE(names.join(',').toStdString());
        ASSERT_EQ(PdfPageSubset::write(source, pages, out), PdfPageSubset::Result::Written);
        QStringList expected;
        for (const int page : pages)
            expected << all[page];
        EXPECT_EQ(textsOf(out), expected);
        // The other pages' content is not in the file, even unused.
        if (pages.size() < 4) {
            EXPECT_LT(bytesOf(out).size(), bytesOf(source).size());
        }
    }
}

TEST(PdfPageSubset, AFileItCannotTakeApartIsLeftToTheCaller)
{
    QTemporaryDir dir;
    const QString source = writeFourPages(dir.filePath("four.pdf"));
    const QString updated = dir.filePath("updated.pdf");
    {
        QFile file(updated);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(withEmptyUpdate(bytesOf(source)));
    }
    ASSERT_EQ(textsOf(updated).size(), 4); // a good file to a reader
    const QString notPdf = dir.filePath("note.pdf");
    {
        QFile file(notPdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\nnot really\nstartxref\n12\n%%EOF\n");
    }
    const QString out = dir.filePath("part.pdf");
    EXPECT_EQ(PdfPageSubset::write(updated, {1}, out), PdfPageSubset::Result::NotTaken);
    EXPECT_EQ(PdfPageSubset::write(notPdf, {0}, out), PdfPageSubset::Result::NotTaken);
    EXPECT_EQ(PdfPageSubset::write(dir.filePath("missing.pdf"), {0}, out),
              PdfPageSubset::Result::NotTaken);
    // The source has indexes 0 to 3, so 4 is one past its last page.
    EXPECT_EQ(PdfPageSubset::write(source, {4}, out), PdfPageSubset::Result::NotTaken);
    // The four calls above share this path, so one look covers them all.
    EXPECT_FALSE(QFile::exists(out));
    // Here source and page are good and only the target's folder is absent, which has a result of
    // its own.
    EXPECT_EQ(PdfPageSubset::write(source, {1}, dir.filePath("missing/part.pdf")),
              PdfPageSubset::Result::NotWritten);
}
