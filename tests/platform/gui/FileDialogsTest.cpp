#include "platform/gui/FileDialogs.h"

#include <gtest/gtest.h>

// A dialog asked for a bare name opens where the user last chose a file, else in the documents
// folder; never in the folder the program happened to be started from.
TEST(DesktopFileDialogs, ABareNameStartsInTheLastFolderOrTheDocumentsFolder)
{
    const QString docs = QStringLiteral("/home/ann/Documents");
    const QString last = QStringLiteral("/media/usb/backups");
    struct Case
    {
        const char *proposed;
        QString lastFolder;
        QString documents;
        const char *expected;
    };
    const Case cases[] = {
        {"stowBookExport.csv", QString(), docs, "/home/ann/Documents/stowBookExport.csv"},
        {"stowBookExport.csv", last, docs, "/media/usb/backups/stowBookExport.csv"},
        {"", QString(), docs, "/home/ann/Documents"},
        {"", last, docs, "/media/usb/backups"},
        {"/tmp/report.pdf", last, docs, "/tmp/report.pdf"},
        {"report.pdf", QString(), QString(), "report.pdf"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DesktopFileDialogs::startingPath(QString::fromUtf8(c.proposed), c.lastFolder,
                                                   c.documents),
                  QString::fromUtf8(c.expected))
            << c.proposed << " / " << c.lastFolder.toStdString();
    }
}
