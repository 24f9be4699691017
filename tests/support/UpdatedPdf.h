#pragma once

#include <QByteArray>
#include <QRegularExpression>

// `pdf` with an empty update appended, as an editor that saves incrementally writes one: a
// second cross-reference section that points back to the first. Readers show it as before.
inline QByteArray withEmptyUpdate(const QByteArray &pdf)
{
    const QRegularExpressionMatch trailer =
        QRegularExpression(QStringLiteral("/Size (\\d+).*?/Root (\\d+) 0 R"),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(QString::fromLatin1(pdf.mid(pdf.lastIndexOf("trailer"))));
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const QByteArray previous = pdf.mid(startxref + 9).trimmed().split('\n').first().trimmed();
    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    const qsizetype xref = out.size();
    out += "xref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size " + trailer.captured(1).toLatin1() +
           " /Root " + trailer.captured(2).toLatin1() + " 0 R /Prev " + previous +
           " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}
