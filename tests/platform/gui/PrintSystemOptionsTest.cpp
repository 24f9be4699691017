// A PDF file handed to the print system carries every choice of the print dialog: the options
// Qt's engine keeps for the printer, the page order and colour, with the pages, copies and
// sides in their place.
#include "platform/gui/PrintQueue.h"
#include "platform/gui/PrintService.h"
#include "platform/gui/PrintSystemOptions.h"
#include "support/RecordingPrint.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QPainter>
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
    QVariant property(PrintEnginePropertyKey key) const override
    {
        return m_properties.value(int(key));
    }
    bool newPage() override { return true; }
    bool abort() override { return true; }
    int metric(QPaintDevice::PaintDeviceMetric) const override { return 1; }
    QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }

private:
    QHash<int, QVariant> m_properties;
};

class DialogPrinter final : public QPrinter
{
public:
    DialogPrinter() { setEngines(&m_engine, nullptr); }

    // As the dialog sets one of the print system's options.
    void setSystemOption(const QString &name, const QString &value)
    {
        constexpr auto key = QPrintEngine::PrintEnginePropertyKey(0xfe00);
        QStringList pairs = m_engine.property(key).toStringList();
        const qsizetype at = pairs.indexOf(name);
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
        painter.drawText(QPointF(100, 100), QStringLiteral("Page %1").arg(page));
    }
    return path;
}

QString valueOf(const QStringList &pairs, const QString &name)
{
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs[i] == name)
            return pairs[i + 1];
    }
    return QString();
}

} // namespace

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
             p.setPrintRange(QPrinter::PageRange);
             p.setFromTo(3, 7);
             p.setSystemOption("page-set", "odd");
         },
         {"page-ranges", "3-7"}},
        // The dialog counts from the range's first page, so it said "even" for the odd ones.
        {"odd pages of 2-5",
         [](DialogPrinter &p) {
             p.setPrintRange(QPrinter::PageRange);
             p.setFromTo(2, 5);
             p.setSystemOption("page-set", "even");
         },
         {"page-set", "odd", "page-ranges", "2-5"}},
        {"pages typed in the dialog",
         [](DialogPrinter &p) { p.setSystemOption("page-ranges", "1-2,9"); },
         {}},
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
        DialogPrinter printer;
        c.choose(printer);
        const QStringList engine = PrintSystemOptions::engineOptions(printer);

        // As the dialog's answer is read for a printer of the print system.
        PdfPrintChoice answer;
        answer.printerName = "Office";
        if (printer.printRange() == QPrinter::PageRange)
            answer.pages = printer.pageRanges();
        answer.copies = printer.copyCount();
        answer.collate = printer.collateCopies();
        if (printer.duplex() == QPrinter::DuplexShortSide)
            answer.sides = "two-sided-short-edge";
        answer.systemOptions = PrintSystemOptions::of(printer);
        print.answer = answer;
        queue.jobs.clear();
        std::optional<QString> failure = QStringLiteral("not done");
        print.printPdf(report, "Report", nullptr,
                       [&failure](const std::optional<QString> &f) { failure = f; });
        EXPECT_EQ(failure, std::nullopt);
        ASSERT_EQ(queue.jobs.size(), 1);
        const QStringList handed = CupsPrintQueue::optionsOf(queue.jobs[0]);

        // Each of the engine's options is handed over, unless named below.
        for (qsizetype i = 0; i + 1 < engine.size(); i += 2) {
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
        EXPECT_EQ(names.removeDuplicates(), 0) << names.join(' ').toStdString();
    }
}
