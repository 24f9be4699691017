#pragma once

#include "model/Store.h"
#include "platform/DataFolder.h"
#include "platform/FileNameBytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

// Starts each test with an empty documents folder and a store without data.
class StoreFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // By the bytes of the names: Qt's own removal leaves those that are not UTF-8.
        (void)FileNameBytes::removeTree(DataFolder::documentsPath());
        QDir().mkpath(DataFolder::documentsPath());
        store().appData = std::make_shared<StoreRoot>();
        store().chartKsLogArray.reset();
        store().lastOpenLog.clear();
        store().lastSaveLog.clear();
    }

    // A save still under way would write into the next test's folder, or into one removed
    // at exit.
    ~StoreFixture() override { store().finishSaves(); }

    static Store &store() { return Store::shared(); }
    static StoreRoot &model() { return *Store::shared().appData; }

    // Waits until the store has finished more saves than `before`. A save is a forked child's
    // work, which a loaded machine (or a sanitizer build) can make slow.
    static void waitForSaveAfter(qsizetype before)
    {
        ASSERT_TRUE(
            QTest::qWaitFor([before] { return store().lastSaveLog.size() > before; }, 30000));
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};
