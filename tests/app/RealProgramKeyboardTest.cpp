// The program itself, on an X display under a window manager, used from the keyboard: after
// each command the keyboard works at once. The probe beside it presses keys through the
// display and listens to the focus events the program sends a screen reader. Each test runs
// its commands in one start of the program; those where the keyboard was lost now and then
// run ten times each.
#include "StowbookTestPaths.h"
#include "support/StoreFixture.h"

#include "model/InventoryItem.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class RealProgramKeyboardTest : public StoreFixture
{
protected:
    // Runs the probe on `plan` (commands, each with an optional "*times") and answers one
    // line "<command> ok" or "<command> FAIL <what>" per command run.
    QStringList runProbe(const QStringList &plan)
    {
        // The system's Python, which holds the accessibility bindings the packages install.
        QString python = QStandardPaths::findExecutable(QStringLiteral("python3"),
                                                        {QStringLiteral("/usr/bin")});
        if (python.isEmpty())
            python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty()) {
            m_skipped = "needs python3";
            return {};
        }
        for (const char *name :
             {"Cordless camera", "Crème watch", "Walnut painting", "Road bicycle"})
            store().insertNewItem(QString::fromUtf8(name), QString());
        EXPECT_EQ(store().saveData(false), std::nullopt);

        const QString pictures = m_home.filePath(QStringLiteral("pictures"));
        QDir().mkpath(pictures);
        for (const char *name : {"lamp.png", "chair.png"}) {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            EXPECT_TRUE(picture.save(pictures + u'/' + QLatin1String(name)));
        }

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LD_PRELOAD"));
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.start(python,
                    QStringList{QStringLiteral(STOWBOOK_FIXTURES "/../app/probe/keyboard_probe.py"),
                                QStringLiteral(STOWBOOK_BINARY), DataFolder::documentsPath(),
                                m_home.path(), pictures, QStringLiteral(STOWBOOK_HOUSEHOLD_PROBE)} +
                        plan);
        EXPECT_TRUE(probe.waitForStarted(20000));
        if (!probe.waitForFinished(250000)) {
            probe.kill();
            probe.waitForFinished();
            ADD_FAILURE() << "the probe did not end: " << probe.readAll().toStdString();
            return {};
        }
        m_output = QString::fromUtf8(probe.readAll());
        if (probe.exitCode() == 2) {
            m_skipped = m_output.toStdString();
            return {};
        }
        EXPECT_EQ(probe.exitCode(), 0) << m_output.toStdString();
        QStringList results;
        for (const QString &line : m_output.split(u'\n')) {
            if (line.startsWith(QLatin1String("RESULT ")))
                results.append(line.mid(7));
        }
        return results;
    }

    // What each command of `plan` must answer.
    static QStringList allOk(const QStringList &plan)
    {
        QStringList expected;
        for (const QString &word : plan) {
            const QString name = word.section(u'*', 0, 0);
            const int times = word.contains(u'*') ? word.section(u'*', 1).toInt() : 1;
            for (int i = 0; i < times; ++i)
                expected.append(name + QStringLiteral(" ok"));
        }
        return expected;
    }

    void expectAllOk(const QStringList &plan)
    {
        const QStringList results = runProbe(plan);
        if (!m_skipped.empty())
            GTEST_SKIP() << m_skipped;
        EXPECT_EQ(results.join(u'\n').toStdString(), allOk(plan).join(u'\n').toStdString())
            << m_output.toStdString();
    }

    QTemporaryDir m_home;
    std::string m_skipped;
    QString m_output;
};

} // namespace

TEST_F(RealProgramKeyboardTest, AfterEachRestoreAndAnUnlockOverAQuestionTheArrowsAndTabWork)
{
    expectAllOk(
        {QStringLiteral("backup"), QStringLiteral("restore*10"), QStringLiteral("lockedquestion")});
}

TEST_F(RealProgramKeyboardTest, AfterEachMergeAndEveryOtherDataCommandTheArrowsAndTabWork)
{
    expectAllOk({QStringLiteral("backup"), QStringLiteral("merge*10"), QStringLiteral("cancelled"),
                 QStringLiteral("json"), QStringLiteral("csv"), QStringLiteral("csvimport"),
                 QStringLiteral("delete")});
}

TEST_F(RealProgramKeyboardTest, AfterEachPhotoFolderImportTheArrowsAndTabWork)
{
    expectAllOk({QStringLiteral("photos*10")});
}
