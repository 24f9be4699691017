/*
 * Checks that text in many scripts survives the way into a report PDF and out again. A household
 * is filled with one name per script, several kinds of report are written from it, and poppler's
 * pdftotext reads them back for comparison. Further tests look at single steps without a file: the
 * replacement of characters no font holds, the choice of font and weight, and the order of names
 * and numbers within a line. The reports read the household through the shared store, so it has to
 * exist and be filled before a report is made.
 */
#include "PagesHousehold.h"
#include "ReportHelpers.h"

#include "model/Claim.h"
#include "model/InsurancePolicy.h"
#include "reports/ReportFonts.h"
#include "reports/ReportPdfWriter.h"
#include "reports/pages/ComprehensiveReportPrintView.h"
#include "reports/pages/InsuranceReportPrintView.h"
#include "reports/pages/ListReport.h"
#include "reports/pages/ReportNumbers.h"
#include "reports/pages/SummaryReportPrintView.h"

#include "platform/LocaleDates.h"
#include "platform/LocaleProvider.h"

#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QPdfSelection>
#include <QProcess>
#include <QTextLayout>

#include <functional>

namespace {

struct Script
{
    const char *label;
    QString name;
};

// Names in every script a household is likely to type, and one far too long for any cell.
const QList<Script> &scripts()
{
    // The last entry comes to exactly 300 characters: arg() fills all 30 places, and "Longname7 "
    // is 10 characters long.
    static const QList<Script> table = {
        {"Latin", "Springfield office shelf"},
        {"Greek", QString::fromUtf8("Σαλόνι βιβλιοθήκη")},
        {"Cyrillic", QString::fromUtf8("Гостиная с камином")},
        {"Chinese", QString::fromUtf8("客厅的青色风扇书架")},
        {"Japanese", QString::fromUtf8("リビングの本棚・青い月")},
        {"Korean", QString::fromUtf8("거실 책장")},
        {"Arabic", QString::fromUtf8("غرفة المعيشة")},
        {"Hebrew", QString::fromUtf8("סלון ראשי")},
        {"Emoji", QString::fromUtf8("Guitar 🎸 case ☂")},
        {"300 characters", QString("Longname%1 ").repeated(30).arg(7).left(300)},
    };
    return table;
}

// What a reader finds of `name` in a report: all of it, or the start of a name cut to fit.
// Characters beyond the first 65,536 (emoji) are shown but never enter the text of a PDF
// written by Qt 6.4.
QString searchedPart(const QString &name)
{
    // Only the 300-character name is this long. Cells cut it at different widths, so just its
    // first 20 characters are looked for.
    if (name.size() > 100)
        return name.left(20);
    QString part;
    // toUcs4 joins surrogate pairs, so an emoji is left out whole and not by halves. "Guitar 🎸
    // case ☂" keeps its ☂, which lies below 0x10000; the two spaces left in the middle are why
    // callers squeeze this text as well as the report's.
    for (const char32_t u : name.toUcs4()) {
        if (u < 0x10000)
            part += QChar(char16_t(u));
    }
    return part;
}

// The text of a PDF as poppler's pdftotext gives it, folded the way a viewer's search folds
// Arabic presentation forms; ligature glyphs stay as they are so that they are found out.
QString extracted(const QString &pdf)
{
    QProcess process;
    process.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    // A missing tool and a timeout both give an empty text, which the first test checks for before
    // it looks for any name.
    if (!process.waitForFinished(30000))
        return {};
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    QString folded;
    for (const QChar c : std::as_const(text)) {
        // The ranges start above the Latin ligatures: "fi" is 0xFB01, below 0xFB50, so it is not
        // folded and the search for ligatures can still find it.
        const bool presentationForm =
            (c.unicode() >= 0xFB50 && c.unicode() <= 0xFDFF) || c.unicode() >= 0xFE70;
        folded +=
            presentationForm ? QString(c).normalized(QString::NormalizationForm_KC) : QString(c);
    }
    return squeezed(folded);
}

// The sample request supplies everything else; kind and options are replaced together so that they
// belong to each other.
ReportRequest requestFor(ReportKind kind, ReportKindOptions options)
{
    ReportRequest request = sampleRequest();
    request.kind = kind;
    request.options = std::move(options);
    return request;
}

// The claims lie on this day and the report's range runs from the day before to the day after, so
// they fall inside it.
const QDateTime claimDate(QDate(2026, 5, 1), QTime(12, 0));

// A household with one item, location, room and insurer per name of the table.
void furnish(PagesHousehold &home)
{
    for (const Script &script : scripts()) {
        const auto location = home.location(script.name);
        const auto room = home.room(script.name);
        const auto item = home.item(script.name, location->ID, room->ID, 1234.5);
        // The same name goes into the notes and the insurer too, so reports that print different
        // fields all have it to show.
        item->notes = script.name;
        auto policy = std::make_shared<InsurancePolicy>();
        policy->itemID = item->ID;
        // The label differs for every script, which makes the policy number unique; the claim
        // carries it to find its own policy and so its insurer.
        policy->policyNo = QString("P-%1").arg(script.label);
        policy->company = script.name;
        policy->dateTo = claimDate.addYears(1);
        ensureList(home.model->insurance).append(policy);
        auto claim = std::make_shared<Claim>();
        claim->itemID = item->ID;
        claim->policyNo = policy->policyNo;
        claim->date = claimDate;
        claim->claimAmount = 900;
        claim->paidAmount = 876543.21;
        ensureList(home.model->claims).append(claim);
    }
}

// The report is made by a function and not stored, because the table is built once and kept, while
// each test has a household of its own that must be filled first.
struct Written
{
    const char *kind;
    std::function<std::unique_ptr<ReportPageView>()> make;
};

const QList<Written> &reportKinds()
{
    static const QList<Written> kinds = {
        {"item list",
         [] {
             ItemListOptions options;
             options.includeLocation = options.includeRoom = options.includeQuantities = true;
             return std::make_unique<ListReport>(requestFor(ReportKind::ItemList, options),
                                                 Store::shared());
         }},
        {"summary",
         [] {
             return std::make_unique<SummaryReportPrintView>(
                 requestFor(ReportKind::Summary, SummaryOptions{}), Store::shared());
         }},
        {"claims",
         [] {
             const InsuranceOptions options{false, claimDate.addDays(-1), claimDate.addDays(1)};
             return std::make_unique<InsuranceReportPrintView>(
                 requestFor(ReportKind::Insurance, options), Store::shared());
         }},
        {"comprehensive",
         [] {
             ComprehensiveOptions options;
             options.includeTwoPerPage = true;
             return std::make_unique<ComprehensiveReportPrintView>(
                 requestFor(ReportKind::Comprehensive, options), Store::shared());
         }},
    };
    return kinds;
}

// A folder for the written reports; kept for a look at the pages when
// STOWBOOK_KEEP_TEST_REPORTS names a folder.
QString reportFolder(QTemporaryDir &dir)
{
    // The path may lie inside the caller's temporary folder, so that folder has to live as long as
    // the reports are read.
    const QString kept = qEnvironmentVariable("STOWBOOK_KEEP_TEST_REPORTS");
    return kept.isEmpty() ? dir.path() : kept;
}

} // namespace

// Every kind of report is searched for every name, so a failure tells the kind and the script
// apart.
TEST(ReportScripts, EveryReportGivesEveryNameBackInItsOwnLetters)
{
    PagesHousehold home;
    furnish(home);
    QTemporaryDir dir;
    for (const Written &kind : reportKinds()) {
        const auto report = kind.make();
        const QString path = reportFolder(dir) + QString("/%1.pdf").arg(kind.kind);
        ASSERT_EQ(ReportPdfWriter::write(*report, path, "t"), std::nullopt) << kind.kind;
        const QString text = extracted(path);
        // Stops here when nothing could be read, or else every script would be reported as
        // missing.
        ASSERT_FALSE(text.isEmpty()) << kind.kind;
        for (const Script &script : scripts())
            EXPECT_TRUE(text.contains(squeezed(searchedPart(script.name))))
                << kind.kind << ": " << script.label;
        // Searchable as typed: no "fi" or "ffi" ligature glyph in place of the letters.
        EXPECT_FALSE(text.contains(QChar(0xFB01)) || text.contains(QChar(0xFB03))) << kind.kind;
    }
}

TEST(ReportScripts, DatesComeBackInTheLocalesOwnForm)
{
    PagesHousehold home;
    furnish(home);
    struct Case
    {
        const char *locale;
        QString expected; // the footer's date
    };
    const Case cases[] = {
        {"ja_JP", QString::fromUtf8("2026年3月14日")}, // 月, which a radical shares
        {"de_DE", QString::fromUtf8("14. März 2026")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        // The provider is declared before the scope that installs it, so it is destroyed after the
        // scope has ended. The report is made after both, while the locale is in force.
        FakeLocaleProvider locale{QLocale(QString::fromLatin1(c.locale))};
        ScopedLocaleProvider scoped(locale);
        // Index 1 is the summary report, so the order of the table in reportKinds matters here.
        const auto report = reportKinds().at(1).make();
        QTemporaryDir dir;
        const QString path = reportFolder(dir) + "/summary.pdf";
        ASSERT_EQ(ReportPdfWriter::write(*report, path, "t"), std::nullopt);
        // The expected text is checked against the date formatter first; if only the next check
        // fails, the fault lies in the PDF and not in the format.
        EXPECT_EQ(LocaleDates::longDate(locale.locale(), sampleRequest().today), c.expected);
        EXPECT_TRUE(extracted(path).contains(squeezed(c.expected)));
    }
}

TEST(ReportScripts, AnEmojiNoFaceHoldsIsOneReplacementCharacter)
{
    const QChar replacement(QChar::ReplacementCharacter);
    const QString unknown = QString::fromUtf8("\U0001FAE8"); // newer than every report face
    const QString isolatedName = ReportText::isolated(QString::fromUtf8("סלון"));
    // Text that can be printed has to come back unchanged, including the invisible marks
    // isolated() puts around a name. Of two unknown emoji with a selector between them two
    // replacements remain: the selector goes with the first and gets none of its own.
    const struct
    {
        QString text, printed;
    } cases[] = {
        {"Springfield", "Springfield"},
        {QString::fromUtf8("Guitar 🎸 case"), QString::fromUtf8("Guitar 🎸 case")},
        {"A " + unknown + " B", "A " + QString(replacement) + " B"},
        // A variation selector or skin tone belongs to the emoji before it.
        {unknown + QChar(0xFE0F) + unknown, QString(replacement) + replacement},
        {unknown + QString::fromUtf8("\U0001F3FD"), QString(replacement)},
        {isolatedName, isolatedName},
        {QString::fromUtf8("青い月・東京"), QString::fromUtf8("青い月・東京")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReportFonts::printable(c.text), c.printed) << c.text.toStdString();
}

TEST(ReportScripts, EmojiAndCjkKeepTheLinesWeight)
{
    const QFont light = ReportText::font(ReportFace::Light, 11);
    for (const char *text : {"Guitar 🎸 case", "青い月", "✓ done"})
        EXPECT_EQ(ReportText::fontFor(QString::fromUtf8(text), light).weight(), QFont::Light)
            << text;
    // Hebrew is the contrast to the loop above: the same light line gives a font of normal weight.
    EXPECT_EQ(ReportText::fontFor(QString::fromUtf8("סלון"), light).weight(), QFont::Normal);
}

TEST(ReportScripts, EveryScriptHasGlyphsInTheReportFonts)
{
    for (const ReportFace face : {ReportFace::Regular, ReportFace::Bold, ReportFace::Light,
                                  ReportFace::Thin, ReportFace::Italic}) {
        for (const Script &script : scripts()) {
            QTextLayout layout(script.name,
                               ReportText::fontFor(script.name, ReportText::font(face, 11)));
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            // Glyph 0 is the one a font draws for a character it does not have, so finding it in a
            // run means that a box would be printed.
            for (const QGlyphRun &run : layout.glyphRuns())
                EXPECT_FALSE(run.glyphIndexes().contains(0))
                    << script.label << " in " << run.rawFont().familyName().toStdString();
        }
    }
}

// Without isolation, digits after Arabic or Hebrew letters are ordered with them and would land to
// the left of the name.
TEST(ReportScripts, ANameInALineKeepsTheNumberAfterIt)
{
    for (const Script &script : scripts()) {
        const QString name = script.name.left(40);
        const QString line = QString("%1 - (%2)").arg(ReportText::isolated(name), "15");
        QTextLayout layout(line, ReportText::font(ReportFace::Light, 12));
        layout.beginLayout();
        const QTextLine textLine = layout.createLine();
        layout.endLayout();
        const qsizetype number = line.indexOf("(15)");
        double nameRight = 0;
        // The loop starts at 1 because the isolating mark holds position 0. Both edges of each
        // character are taken, since in right-to-left text the right edge belongs to the lower
        // position.
        for (qsizetype i = 1; i <= name.size(); ++i)
            nameRight =
                std::max({nameRight, textLine.cursorToX(int(i)), textLine.cursorToX(int(i) + 1)});
        // Half a unit is allowed for rounding where the name and the number meet.
        EXPECT_GE(textLine.cursorToX(int(number)) + 0.5, nameRight) << script.label;
        // Position 3 of "(15)" is the closing bracket; it must lie to the right of the opening
        // one, so the number itself still reads from left to right.
        EXPECT_LT(textLine.cursorToX(int(number)), textLine.cursorToX(int(number) + 3))
            << script.label;
    }
}

TEST(ReportScripts, ALongInsurerEndsBeforeThePaidAmount)
{
    PagesHousehold home;
    const auto item = home.item("Lamp");
    auto policy = std::make_shared<InsurancePolicy>();
    policy->itemID = item->ID;
    policy->policyNo = "P1";
    // Three times 40 characters, far more than the column can hold beside the amount.
    policy->company = QString("Mutual Insurance Company of Springfield ").repeated(3);
    ensureList(home.model->insurance).append(policy);
    auto claim = std::make_shared<Claim>();
    claim->itemID = item->ID;
    claim->policyNo = "P1";
    claim->date = claimDate;
    claim->claimAmount = 900;
    claim->paidAmount = 876543.21;
    ensureList(home.model->claims).append(claim);

    const InsuranceOptions options{false, claimDate.addDays(-1), claimDate.addDays(1)};
    const InsuranceReportPrintView report(requestFor(ReportKind::Insurance, options),
                                          Store::shared());
    QTemporaryDir dir;
    const QString path = dir.filePath("claims.pdf");
    ASSERT_EQ(ReportPdfWriter::write(report, path, "t"), std::nullopt);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    const QString text = pdf.getAllText(0).text();
    // EXPECT is used because ASSERT returns without a value, which a lambda giving back a
    // rectangle cannot do.
    auto boundsOf = [&](const QString &part) {
        const qsizetype at = text.indexOf(part);
        EXPECT_GE(at, 0) << part.toStdString();
        return pdf.getSelectionAtIndex(0, int(at), int(part.size())).boundingRectangle();
    };
    const QRectF company = boundsOf("Mutual Insurance");
    // The amount is formatted by the reports' own function, so the search text follows the locale
    // as the page does.
    const QRectF paid = boundsOf(ReportNumbers::currency(876543.21));
    // The character is the ellipsis, the sign that the name was cut and did not simply fit.
    EXPECT_TRUE(text.contains(QChar(0x2026)));
    EXPECT_LT(company.right(), paid.left());
}
