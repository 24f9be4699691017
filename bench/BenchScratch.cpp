#include "BenchScratch.h"

#include "platform/LocalTimeZone.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>

namespace {

// Runs before the scratch folder is made, so that the zone is pinned before anything else.
QString pinned(const QString &pattern)
{
    LocalTimeZone::pinForProcess();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return pattern;
}

} // namespace

BenchScratch::BenchScratch()
    : m_folder(pinned(QDir::temp().filePath(QStringLiteral("stowbook-bench-XXXXXX"))))
{
    qputenv("STOWBOOK_CONFIG", QFile::encodeName(path() + QStringLiteral("/config")));
    qputenv("STOWBOOK_DOCUMENTS", QFile::encodeName(path() + QStringLiteral("/store")));
}

BenchScratch::~BenchScratch()
{
    (void)UserDefaults::standard().synchronize(); // the scratch settings go with the scratch folder
}
