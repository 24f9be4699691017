#pragma once

#include "model/KSData.h"
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

// Starts each test with an empty documents folder and a store without data.
class StoreFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir docs(DataFolder::documentsPath());
        docs.removeRecursively();
        QDir().mkpath(docs.path());
        store().appData = std::make_shared<KSP_Model>();
        store().chartKsLogArray.reset();
        store().lastOpenLog.clear();
        store().lastSaveLog.clear();
    }

    static KSData &store() { return KSData::shared(); }
    static KSP_Model &model() { return *KSData::shared().appData; }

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
