/*
 * Checks mailto links, the text of issue reports and the facts gathered about the machine. The
 * link tests encode known texts and take the result apart again with parse, which works
 * independently of the encoder. The report tests feed in fixedMachine or a nearly empty
 * SystemInformation, so that whole texts can be compared on any computer. Only the last test asks
 * the real machine, and it needs a running GUI application with a primary screen.
 */
#include "app/IssueReport.h"
#include "app/MailtoLink.h"
#include "app/ProductInfo.h"
#include "app/SystemInformation.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMap>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>

namespace {

// The fields are decoded, while rawValues keeps the values as they stood in the link, so that a
// test can also see which characters were escaped. A field name that occurs twice keeps its last
// value in the map.
struct Mailto
{
    QString address;
    QMap<QString, QString> fields;
    QStringList rawValues;
};

// Takes a mailto link apart the way a mail program does.
Mailto parse(const QByteArray &link)
{
    Mailto result;
    const QByteArray rest = link.mid(int(qstrlen("mailto:")));
    const qsizetype question = rest.indexOf('?');
    result.address = QString::fromUtf8(QByteArray::fromPercentEncoding(rest.left(question)));
    if (question < 0)
        return result;
    // The split comes before any decoding, so an escaped "&" or "=" inside a value cannot pass for
    // a delimiter. Percent decoding leaves "+" alone and does not turn it into a space.
    for (const QByteArray &field : rest.mid(question + 1).split('&')) {
        const qsizetype equals = field.indexOf('=');
        const QByteArray value = field.mid(equals + 1);
        result.rawValues.append(QString::fromLatin1(value));
        result.fields.insert(QString::fromLatin1(field.left(equals)),
                             QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return result;
}

SystemInformation fixedMachine()
{
    SystemInformation info;
    info.osName = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    info.kernel = QStringLiteral("linux 6.1.0-18-amd64 (x86_64)");
    // 16 GiB less 512 MiB is 15.5 GiB, which the report prints as "15.5 GB". The cast keeps the
    // first product from overflowing int.
    info.memoryBytes = qint64(16) * 1024 * 1024 * 1024 - 512 * 1024 * 1024;
    SystemInformation::Screen screen;
    screen.pixelSize = QSize(2560, 1440);
    screen.diagonalInches = 27.0;
    // Agrees with the other values: the diagonal of 2560 x 1440 is about 2937 pixels, and over 27
    // inches that is about 109 per inch.
    screen.dotsPerInch = 109;
    screen.scale = 2.0;
    info.screen = screen;
    return info;
}

} // namespace

TEST(MailtoLinkTest, EveryComponentIsEncodedOnItsOwn)
{
    struct Case
    {
        const char *name;
        QString subject;
        QString body;
    };
    // Each pair would come back changed if one step were missed. An unescaped "&" in the first
    // body would add a cc field and replace the subject, and the literal "%20" in the second
    // subject would come back as a space if its percent sign were not escaped.
    const Case cases[] = {
        {"delimiters", QStringLiteral("a&b=c?d#e"), QStringLiteral("x&subject=forged&cc=me")},
        {"plus and percent", QStringLiteral("1+1 = 2 %20"), QStringLiteral("100% + tax")},
        {"non-ASCII", QStringLiteral("Größe ✓"), QStringLiteral("Ärger mit dem Lösch-Knopf")},
        {"spaces", QStringLiteral("two words"), QStringLiteral(" lead and trail ")},
    };
    for (const Case &c : cases) {
        const QByteArray link =
            MailtoLink::encoded(QStringLiteral("support@pellwick.example"), c.subject, c.body);
        const Mailto parsed = parse(link);
        EXPECT_EQ(parsed.address, QStringLiteral("support@pellwick.example")) << c.name;
        EXPECT_EQ(parsed.fields.value(QStringLiteral("subject")), c.subject) << c.name;
        EXPECT_EQ(parsed.fields.value(QStringLiteral("body")), c.body) << c.name;
        // Exactly subject and body: text inside a value must not have become a field of its own.
        EXPECT_EQ(parsed.fields.size(), 2) << c.name;
        // Nothing but unreserved characters and escapes, so no "+" can turn into a space.
        for (const QString &raw : parsed.rawValues) {
            EXPECT_TRUE(
                QRegularExpression(QStringLiteral("^[A-Za-z0-9._~%-]*$")).match(raw).hasMatch())
                << c.name << ": " << raw.toStdString();
        }
        // What the desktop receives is the same text.
        EXPECT_EQ(MailtoLink::url(QStringLiteral("support@pellwick.example"), c.subject, c.body)
                      .toEncoded(),
                  link)
            << c.name;
    }
}

TEST(MailtoLinkTest, LineBreaksAreSentAsCrLfAndMissingPartsAreLeftOut)
{
    const QByteArray link = MailtoLink::encoded(QStringLiteral("a@b.example"), QString(),
                                                QStringLiteral("one\ntwo\r\nthree"));
    // The body mixes both kinds of line break and each must become one %0D%0A. Simply replacing
    // every "\n" would turn the existing "\r\n" into %0D%0D%0A.
    EXPECT_EQ(link, QByteArray("mailto:a@b.example?body=one%0D%0Atwo%0D%0Athree"));
    // With no field to send, the question mark goes too.
    EXPECT_EQ(MailtoLink::encoded(QStringLiteral("a@b.example"), QString(), QString()),
              QByteArray("mailto:a@b.example"));
    // An empty address is still a valid link, and the body follows "?" directly because no subject
    // comes before it.
    EXPECT_EQ(MailtoLink::encoded(QString(), QString(), QStringLiteral("hi")),
              QByteArray("mailto:?body=hi"));
}

TEST(IssueReportTest, BodyCarriesThePromptsAndTheMachine)
{
    // The five line breaks after a prompt end its line and leave four blank ones to write in. The
    // comparison is exact, so any change of wording, spacing or number format in the report has to
    // be made here too.
    const QString expected = QStringLiteral("What I did:\n\n\n\n\n"
                                            "What happened:\n\n\n\n\n"
                                            "What I expected:\n\n\n\n\n"
                                            "Diagnostics:\n"
                                            "-----------------------------------------------\n"
                                            "OS: Debian GNU/Linux 12 (bookworm)\n"
                                            "Kernel: linux 6.1.0-18-amd64 (x86_64)\n"
                                            "RAM: 15.5 GB\n"
                                            "Screen: 27.0-inch 2560 x 1440 109 dpi @2x\n");
    EXPECT_EQ(IssueReport::body(fixedMachine()), expected);
}

TEST(IssueReportTest, MissingFactsStillLeaveTheWholeBody)
{
    // Only the system's name is set; memory and screen stay without a value, and the report must
    // say so instead of leaving their lines out.
    SystemInformation bare;
    bare.osName = QStringLiteral("Linux");
    const QString body = IssueReport::body(bare);
    EXPECT_TRUE(body.startsWith(QStringLiteral("What I did:\n\n\n\n\nWhat happened:")));
    EXPECT_TRUE(body.contains(QStringLiteral("Diagnostics:\n") + QString(47, QLatin1Char('-'))));
    EXPECT_TRUE(body.contains(QStringLiteral("RAM: unknown\n")));
    EXPECT_TRUE(body.endsWith(QStringLiteral("Screen: none\n")));

    // Without a version there is no subject, and the link has the body alone.
    EXPECT_TRUE(IssueReport::subject(QString()).isNull());
    const QUrl url = IssueReport::mailto(QString(), bare);
    const Mailto parsed = parse(url.toEncoded());
    EXPECT_FALSE(parsed.fields.contains(QStringLiteral("subject")));
    // The link carries CRLF where the report has plain line feeds, so the expected text is
    // converted first. The copy is needed because replace changes the string it is called on.
    EXPECT_EQ(parsed.fields.value(QStringLiteral("body")),
              QString(body).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

TEST(IssueReportTest, SubjectsNameTheVersion)
{
    EXPECT_EQ(IssueReport::subject(QStringLiteral("1.0.0")),
              QStringLiteral("Issue Report: Stowbook 1.0.0"));
    const Mailto parsed =
        parse(IssueReport::featureRequestMailto(QStringLiteral("1.0.0")).toEncoded());
    // The address is taken from ProductInfo, so changing it there needs no change here.
    EXPECT_EQ(parsed.address, ProductInfo::supportAddress());
    EXPECT_EQ(parsed.fields.value(QStringLiteral("subject")),
              QStringLiteral("Pellwick Stowbook 1.0.0 for Linux - feature request"));
    // A feature request leaves the body field out entirely; an empty one would fail here.
    EXPECT_FALSE(parsed.fields.contains(QStringLiteral("body")));
}

TEST(SystemInformationTest, DescribesThisMachine)
{
    const SystemInformation info = SystemInformation::current();
    EXPECT_EQ(info.osName, QSysInfo::prettyProductName());
    EXPECT_TRUE(info.kernel.contains(QSysInfo::kernelVersion()));
    // An assertion and not an expectation, because the next line dereferences the value; the same
    // holds for the screen below.
    ASSERT_TRUE(info.memoryBytes.has_value());
    // A low bound that real machines clear but a wrong unit may not: 16 GiB counted in KiB is
    // 16777216, below the 67108864 asked for.
    EXPECT_GT(*info.memoryBytes, qint64(64) * 1024 * 1024);
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    ASSERT_TRUE(info.screen.has_value());
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Qt gives the screen size in logical pixels, so it is scaled up: 1280 x 720 at a ratio of 2
    // must be reported as 2560 x 1440.
    EXPECT_EQ(info.screen->pixelSize, screen->size() * screen->devicePixelRatio());
    EXPECT_GT(info.screen->dotsPerInch, 0);

    // Only parts of the report are compared, as the rest differs from machine to machine.
    const QString body = IssueReport::body(info);
    EXPECT_TRUE(body.contains(QStringLiteral("OS: ") + QSysInfo::prettyProductName()));
    EXPECT_TRUE(body.contains(QStringLiteral("%1 x %2")
                                  .arg(info.screen->pixelSize.width())
                                  .arg(info.screen->pixelSize.height())));
}
