#include "reports/ReportFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <mutex>

#ifndef STOWBOOK_BUILD_FONT_FOLDER
#define STOWBOOK_BUILD_FONT_FOLDER ""
#endif

namespace {

const QString printCjkFamily = QStringLiteral("Stowbook Print CJK");

// The copies of the CJK face made at build time, installed beside the program; a build tree's
// tests find them where the build wrote them.
void loadPrintFaces()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QStringList folders = {
            QDir(QCoreApplication::applicationDirPath())
                .filePath(QStringLiteral("../share/stowbook/fonts")),
            QStringLiteral(STOWBOOK_BUILD_FONT_FOLDER)};
        for (const QString &folder : folders) {
            const QDir dir(folder);
            const QStringList faces = dir.entryList({QStringLiteral("StowbookPrintCJK-*.otf")});
            if (folder.isEmpty() || faces.isEmpty())
                continue;
            for (const QString &face : faces)
                QFontDatabase::addApplicationFont(dir.filePath(face));
            return;
        }
    });
}

// Marks that show nothing of their own: a cluster is not replaced for them.
bool invisible(char32_t u)
{
    return (u >= 0x200B && u <= 0x200F) || (u >= 0x2028 && u <= 0x202E)
           || (u >= 0x2060 && u <= 0x206F) || (u >= 0xFE00 && u <= 0xFE0F) || u == 0xFEFF
           || (u >= 0xE0000 && u <= 0xE0FFF);
}

// Whether one of the report faces has a glyph for `u`, remembered per thread: reports are
// drawn on a worker and a font's metrics belong to one thread.
bool held(char32_t u)
{
    thread_local QHash<char32_t, bool> known;
    const auto found = known.constFind(u);
    if (found != known.constEnd())
        return *found;
    bool result = false;
    for (const QString &family : ReportFonts::families()) {
        QFont font(family);
        // A family that is not installed would be answered by whatever stands in for it.
        if (!QFontDatabase::hasFamily(family))
            continue;
        if (QFontMetricsF(font).inFontUcs4(u)) {
            result = true;
            break;
        }
    }
    known.insert(u, result);
    return result;
}

bool clusterHeld(QStringView cluster)
{
    for (const char32_t u : cluster.toUcs4()) {
        if (u >= 0x80 && !invisible(u) && !held(u))
            return false;
    }
    return true;
}

} // namespace

namespace ReportFonts {

QStringList families()
{
    loadPrintFaces();
    // Roboto has no Han, kana, hangul, Arabic or Hebrew letters and no emoji; name the faces
    // that do rather than leave those names to whatever the system falls back to, which may be
    // a typewriter face or nothing but boxes. The print copy of the CJK face comes before the
    // face it was made from, which still shows the few characters the copy leaves out.
    return {QStringLiteral("Roboto"), QStringLiteral("DejaVu Sans"), printCjkFamily,
            QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Symbola")};
}

QString printable(const QString &text)
{
    const bool plain = std::all_of(text.cbegin(), text.cend(),
                                   [](QChar c) { return c.unicode() < 0x0590; });
    if (plain)
        return text;
    QString result;
    result.reserve(text.size());
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = clusters.toNextBoundary(); end > 0; end = clusters.toNextBoundary()) {
        const QStringView cluster = QStringView(text).sliced(start, end - start);
        if (clusterHeld(cluster))
            result += cluster;
        else
            result += QChar(QChar::ReplacementCharacter);
        start = end;
    }
    return result;
}

} // namespace ReportFonts
