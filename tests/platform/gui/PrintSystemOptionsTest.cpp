// A PDF file handed to the print system carries every choice of the print dialog: the options
// Qt's engine keeps for the printer, the page order and colour, with the copies and sides in
// their place; the pages chosen are the file's own, and no page range is handed over.
#include "platform/gui/PrintQueue.h"
#include "platform/gui/PrintService.h"
#include "platform/gui/PrintSystemOptions.h"
#include "support/RecordingPrint.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryDir>

#include <functional>

namespace {

// The properties a print engine keeps, as Qt's engine for the print system keeps them: the
// dialog writes its choices there and reads them back.
class KeepingEngine final : public QPrintEngine
{
public:
    // QPrinter reads these back through property(). Left unset, the colour mode would read as 0,
    // which is GrayScale, and the copy count as 0, so cases that choose neither would look like
    // choices.
    KeepingEngine()
    {
        setProperty(PPK_ColorMode, QPrinter::Color);
        setProperty(PPK_CopyCount, 1);
        setProperty(PPK_CollateCopies, true);
    }
    void setProperty(PrintEnginePropertyKey key, const QVariant &value) override
    {
        m_properties.insert(int(key), value);
    }
    // A key never set gives an invalid QVariant, which reads as 0, false or an empty list;
    // setSystemOption relies on the empty list for its first option.
    QVariant property(PrintEnginePropertyKey key) const override
    {
        return m_properties.value(int(key));
    }
    bool newPage() override { return true; }
    bool abort() override { return true; }
    int metric(QPaintDevice::PaintDeviceMetric) const override { return 1; }
    // QPrinter turns down changes to settings such as the copy count while its engine reports
    // Active, so Idle is what lets the cases make their choices.
    QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }

private:
    QHash<int, QVariant> m_properties;
};

// A QPrinter whose choices land in a KeepingEngine. It has no paint engine, so it carries settings
// and can't be painted on.
class DialogPrinter final : public QPrinter
{
public:
    // Set up for the print system's printer "Office".
    DialogPrinter()
    {
        m_engine.setProperty(QPrintEngine::PPK_PrinterName, QStringLiteral("Office"));
        // QPrinter doesn't take ownership of engines set this way, so the engine can be a plain
        // member.
        setEngines(&m_engine, nullptr);
    }

    // As the dialog sets one of the print system's options.
    void setSystemOption(const QString &name, const QString &value)
    {
        constexpr auto key = QPrintEngine::PrintEnginePropertyKey(0xfe00);
        // The options are one flat list of names and values in turn: name at an even place, its
        // value right after.
        QStringList pairs = m_engine.property(key).toStringList();
        const qsizetype at = pairs.indexOf(name);
        // A hit at an odd place is a value that happens to equal the name, so it doesn't count and
        // a new pair is added. With {"number-up", "2"}, setting "number-up" to "4" finds place 0
        // and replaces entry 1, so the name stays single.
        if (at >= 0 && at % 2 == 0)
            pairs[at + 1] = value;
        else
            pairs << name << value;
        m_engine.setProperty(key, pairs);
    }

private:
    KeepingEngine m_engine;
};

QString writePages(const QString &path, int count)
{
    QPdfWriter writer(path);
    QPainter painter(&writer);
    for (int page = 1; page <= count; ++page) {
        if (page > 1)
            writer.newPage();
        painter.drawText(QPointF(100, 100), QStringLiteral("PAGE %1").arg(page));
    }
    return path;
}

// Gives a null string when the name isn't there, so a row expecting QString() asks for the option
// to be left out. The loop bound skips a last name without a value.
QString valueOf(const QStringList &pairs, const QString &name)
{
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs[i] == name)
            return pairs[i + 1];
    }
    return QString();
}

} // namespace

// Each case sets up a fresh printer, sends the twelve-page report with it and compares the options
// of the recorded job with two lists: what the engine held, and what the case adds or takes away.
TEST(PrintSystemOptions, EveryChoiceOfTheDialogReachesThePrintSystem)
{
    QTemporaryDir dir;
    const QString report = writePages(dir.filePath("report.pdf"), 12);
    AnsweringPrint print;
    RecordingQueue queue;

    struct Case
    {
        const char *name;
        std::function<void(DialogPrinter &)> choose;
        // What the print system must be given beyond the engine's own options.
        QStringList expected;
    };
    // An empty expected list still tests something: the engine's own options must arrive
    // unchanged.
    const QList<Case> cases = {
        {"odd pages", [](DialogPrinter &p) { p.setSystemOption("page-set", "odd"); }, {}},
        {"even pages", [](DialogPrinter &p) { p.setSystemOption("page-set", "even"); }, {}},
        {"two per sheet",
         [](DialogPrinter &p) {
             p.setSystemOption("number-up", "2");
             p.setSystemOption("number-up-layout", "lrtb");
         },
         {}},
        {"four per sheet", [](DialogPrinter &p) { p.setSystemOption("number-up", "4"); }, {}},
        {"odd pages of 3-7",
         [](DialogPrinter &p) {
             // The range is cut into the file itself, so "page-ranges" must be absent while
             // "page-set" goes through as it is.
             p.setPrintRange(QPrinter::PageRange);
             p.setFromTo(3, 7);
             p.setSystemOption("page-set", "odd");
         },
         {"page-ranges", QString()}},
        // The dialog counts from the range's first page, as the file handed over starts there.
        {"odd pages of 2-5",
         [](DialogPrinter &p) {
             // The file handed over holds pages 2, 3, 4 and 5. Its even places are the second and
             // fourth, which are pages 3 and 5, so "even" here prints the odd pages of the report.
             p.setPrintRange(QPrinter::PageRange);
             p.setFromTo(2, 5);
             p.setSystemOption("page-set", "even");
         },
         {"page-ranges", QString()}},
        {"pages typed in the dialog",
         [](DialogPrinter &p) { p.setSystemOption("page-ranges", "1-2,9"); },
         {"page-ranges", QString()}},
        {"copies collated",
         [](DialogPrinter &p) {
             p.setCopyCount(3);
             p.setCollateCopies(true);
         },
         {"copies", "3", "multiple-document-handling", "separate-documents-collated-copies"}},
        {"copies not collated",
         [](DialogPrinter &p) {
             p.setCopyCount(2);
             p.setCollateCopies(false);
         },
         {"copies", "2", "multiple-document-handling", "separate-documents-uncollated-copies"}},
        {"two-sided", [](DialogPrinter &p) { p.setDuplex(QPrinter::DuplexShortSide); },
         {"sides", "two-sided-short-edge"}},
        {"last page first", [](DialogPrinter &p) { p.setPageOrder(QPrinter::LastPageFirst); },
         {"outputorder", "reverse"}},
        {"grey scale", [](DialogPrinter &p) { p.setColorMode(QPrinter::GrayScale); },
         {"print-color-mode", "monochrome"}},
        {"grey scale in the printer's words",
         [](DialogPrinter &p) {
             // When the printer's own "ColorModel" is set, the general "print-color-mode" must not
             // be sent beside it; the case above has no such option and gets the general one.
             p.setColorMode(QPrinter::GrayScale);
             p.setSystemOption("ColorModel", "Gray");
         },
         {"print-color-mode", QString()}},
        {"the printer's own options",
         [](DialogPrinter &p) {
             p.setSystemOption("InputSlot", "Tray2");
             p.setSystemOption("job-priority", "80");
             p.setSystemOption("number-up", "2");
             p.setSystemOption("page-set", "odd");
         },
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto printer = std::make_shared<DialogPrinter>();
        c.choose(*printer);
        // Read before the choice is made from the printer, so this is what the dialog left behind.
        const QStringList engine = PrintSystemOptions::engineOptions(*printer);
        const PdfPrintChoice answer = PrintService::choiceOf(printer);
        print.answer = answer;
        // The queue lives through all the cases; without this, jobs[0] would be the first case's
        // job.
        queue.jobs.clear();
        // Success is reported as nullopt, so the start value must be something else: a callback
        // that never runs leaves "not done" and fails the check.
        std::optional<QString> failure = QStringLiteral("not done");
        print.printPdf(report, "Report", nullptr,
                       [&failure](const std::optional<QString> &f) { failure = f; });
        EXPECT_EQ(failure, std::nullopt);
        // An ASSERT, since jobs[0] is read next and must exist.
        ASSERT_EQ(queue.jobs.size(), 1);
        const QStringList handed = CupsPrintQueue::optionsOf(queue.jobs[0]);

        // Each of the engine's options is handed over, unless named below.
        for (qsizetype i = 0; i + 1 < engine.size(); i += 2) {
            // Even places in expected are names, and those are checked in the next loop instead. A
            // name not found gives -1, and -1 % 2 is -1, so it isn't skipped: "ColorModel" is
            // still compared with "Gray".
            if (c.expected.indexOf(engine[i]) % 2 == 0)
                continue;
            EXPECT_EQ(valueOf(handed, engine[i]), engine[i + 1]) << engine[i].toStdString();
        }
        for (qsizetype i = 0; i + 1 < c.expected.size(); i += 2)
            EXPECT_EQ(valueOf(handed, c.expected[i]), c.expected[i + 1])
                << c.expected[i].toStdString();
        // Nothing is named twice.
        QStringList names;
        for (qsizetype i = 0; i < handed.size(); i += 2)
            names << handed[i];
        // removeDuplicates returns how many entries it took out, so 0 means that each name was
        // there once.
        EXPECT_EQ(names.removeDuplicates(), 0) << names.join(' ').toStdString();
    }
}

namespace {

// The text of each page of a PDF file's bytes, in order.
QStringList pageTexts(const QByteArray &bytes, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    // Closing flushes what is still buffered; the document opens the file by its path and would
    // otherwise read it short.
    file.close();
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return {};
    QStringList texts;
    for (int page = 0; page < document.pageCount(); ++page)
        texts << document.getAllText(page).text().trimmed();
    return texts;
}

} // namespace

// What a printer of the print system receives for a range, with pages per sheet, odd or even
// sides and last page first: a file of the pages chosen, in order, and every option of the
// dialog but a page range. Where the pages laid N to a side leave no side for the odd or even
// choice, nothing is sent and the person is told.
TEST(PrintSystemOptions, APrinterReceivesExactlyThePagesChosen)
{
    QTemporaryDir dir;
    const QString report = writePages(dir.filePath("report.pdf"), 12);
    AnsweringPrint print;
    RecordingQueue queue;

    struct Range
    {
        // When set, the pages are typed as a print system option and from and to are not used;
        // when null, from and to go in as QPrinter's page range.
        const char *typed;
        int from;
        int to;
        QList<int> pages;
    };
    // Pages count from 1, as in the texts "PAGE 1" to "PAGE 12". The ranges start on odd and even
    // pages, one ends on the last page, and the typed one has a gap.
    const Range ranges[] = {
        {nullptr, 3, 4, {3, 4}},
        {nullptr, 2, 3, {2, 3}},
        {nullptr, 1, 4, {1, 2, 3, 4}},
        {nullptr, 5, 12, {5, 6, 7, 8, 9, 10, 11, 12}},
        {nullptr, 2, 7, {2, 3, 4, 5, 6, 7}},
        {"1-2,4-5", 0, 0, {1, 2, 4, 5}},
    };
    int sent = 0;
    int refused = 0;
    for (const Range &range : ranges) {
        // Six ranges, three layouts, three page sets and two orders make 108 combinations, of
        // which 12 are refused and 96 sent.
        for (const int perSheet : {1, 2, 4}) {
            for (const char *set : {"all", "odd", "even"}) {
                for (const bool reverse : {false, true}) {
                    SCOPED_TRACE(QStringLiteral("%1, %2 per sheet, %3%4")
                                     .arg(range.typed ? QString::fromLatin1(range.typed)
                                                      : QStringLiteral("%1-%2")
                                                            .arg(range.from)
                                                            .arg(range.to))
                                     .arg(perSheet)
                                     .arg(QLatin1String(set))
                                     .arg(reverse ? ", last page first" : "")
                                     .toStdString());
                    // A new printer each time, so no option of one combination is left over for
                    // the next.
                    auto printer = std::make_shared<DialogPrinter>();
                                if (range.typed) {
                        printer->setSystemOption("page-ranges", range.typed);
                    } else {
                        printer->setPrintRange(QPrinter::PageRange);
                        printer->setFromTo(range.from, range.to);
                    }
                    // One per sheet and "all" are left unset.
                    if (perSheet > 1)
                        printer->setSystemOption("number-up", QString::number(perSheet));
                    if (QLatin1String(set) != QLatin1String("all"))
                        printer->setSystemOption("page-set", set);
                    if (reverse)
                        printer->setPageOrder(QPrinter::LastPageFirst);
                    const QStringList dialog = PrintSystemOptions::engineOptions(*printer);

                    print.answer = PrintService::choiceOf(printer);
                    queue.jobs.clear();
                    queue.received.clear();
                    std::optional<QString> failure = QStringLiteral("not done");
                    print.printPdf(report, "Report", nullptr,
                                   [&failure](const std::optional<QString> &f) { failure = f; });

                    // Rounded up, as a part-filled side is still a side: six pages at four per
                    // sheet give (6 + 3) / 4 = 2, four pages give (4 + 3) / 4 = 1.
                    const qsizetype sides = (range.pages.size() + perSheet - 1) / perSheet;
                    // The first side is odd, so "odd" finds one in each of these ranges; "even"
                    // needs a second side.
                    if (QLatin1String(set) == QLatin1String("even") && sides < 2) {
                        ++refused;
                        EXPECT_TRUE(queue.jobs.isEmpty());
                        // The count in the message is the whole report's, not the range's.
                        EXPECT_EQ(failure, QStringLiteral("None of the pages chosen is in the "
                                                          "report: it has 12 pages."));
                        continue;
                    }
                    ++sent;
                    EXPECT_EQ(failure, std::nullopt);
                    ASSERT_EQ(queue.jobs.size(), 1);
                    QStringList expected;
                    for (const int page : range.pages)
                        expected << QStringLiteral("PAGE %1").arg(page);
                    // Ascending order is expected even with last page first, since the turning
                    // round is left to the print system through "outputorder". The text comes from
                    // the bytes the queue kept, as the file itself is gone by now.
                    EXPECT_EQ(pageTexts(queue.received[0], dir.filePath("handed.pdf")), expected);
                    // The cut file lasted until the print system had it, and no longer.
                    EXPECT_FALSE(QFile::exists(queue.jobs[0].file));

                    const QStringList handed = CupsPrintQueue::optionsOf(queue.jobs[0]);
                    EXPECT_FALSE(handed.contains(QStringLiteral("page-ranges")))
                        << handed.join(' ').toStdString();
                    // A typed range is among the dialog's options too, and is the one that must
                    // not be passed on.
                    for (qsizetype i = 0; i + 1 < dialog.size(); i += 2) {
                        if (dialog[i] != QLatin1String("page-ranges")) {
                            EXPECT_EQ(valueOf(handed, dialog[i]), dialog[i + 1]);
                        }
                    }
                    // One check covers both ways: without last page first, the option must be
                    // absent.
                    EXPECT_EQ(valueOf(handed, "outputorder"),
                              reverse ? QStringLiteral("reverse") : QString());
                }
            }
        }
    }
    // Both outcomes must occur, or a change to the tables could leave one branch untested without
    // notice.
    EXPECT_GT(sent, 0);
    EXPECT_GT(refused, 0);
}
