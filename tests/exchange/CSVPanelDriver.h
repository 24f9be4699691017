#pragma once

#include "exchange/CSVImportPanel.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/FileDialogs.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// File dialogs that answer as a test sets them, and note the titles they were shown with.
struct ScriptedDialogs : FileDialogs
{
    QString getSaveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    QString getOpenFileName(QWidget *, const QString &title, const QString &,
                            const QString &) override
    {
        titles.append(title);
        return openAnswer;
    }
    QString getExistingDirectory(QWidget *, const QString &title, const QString &) override
    {
        titles.append(title);
        return folderAnswer;
    }
    QString openAnswer;
    QString folderAnswer;
    QStringList titles;
};

// Drives a CSV import panel in a window as a person does: choose the file, press the buttons.
// The panel takes the locale that is current when it is made.
class CSVPanelDriver
{
public:
    CSVPanelDriver()
    {
        FileDialogs::setCurrent(&m_dialogs);
        m_window.resize(700, 700);
        m_panel = new CSVImportPanel(&m_window);
        m_window.show();
        NotificationCenter::defaultCenter().addObserver(
            &m_observer, Notifications::CSVImporterImport,
            [this](const Notification &) { ++m_imports; });
    }
    ~CSVPanelDriver() { FileDialogs::setCurrent(nullptr); }
    CSVPanelDriver(const CSVPanelDriver &) = delete;
    CSVPanelDriver &operator=(const CSVPanelDriver &) = delete;

    CSVImportPanel *panel() const { return m_panel; }
    ScriptedDialogs &dialogs() { return m_dialogs; }
    int imports() const { return m_imports; }

    // Chooses the file at `path` and waits until the panel has read it.
    void choose(const QString &path)
    {
        m_dialogs.openAnswer = path;
        QSignalSpy read(m_panel, &CSVImportPanel::fileReadFinished);
        m_panel->selectImportCSVFileBtnClick();
        ASSERT_TRUE(read.wait(30000));
    }
    // Chooses a file holding `bytes`.
    void chooseBytes(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("in.csv"));
        writeBytes(path, bytes);
        choose(path);
    }
    void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    void pressImport() { click(m_panel->importButton()); }
    bool reportShown() const { return m_panel->cellReport()->isVisibleTo(m_panel); }
    // Waits until the import has been saved and reported to the shell: whether it was.
    bool waitForImport(int count)
    {
        return QTest::qWaitFor([this, count] { return m_imports >= count; }, 30000);
    }

private:
    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    ScriptedDialogs m_dialogs;
    QTemporaryDir m_dir;
    QWidget m_window;
    CSVImportPanel *m_panel = nullptr;
    QObject m_observer;
    int m_imports = 0;
};
