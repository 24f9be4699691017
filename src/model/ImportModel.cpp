/*
 * Turns stored JSON into a StoreRoot. open() runs read() and then hands the collected lines to the
 * store's open log, while read() itself leaves the store alone. Both read() and openFromData()
 * reset m_issues before they parse, so readIssues() speaks of the latest attempt only, and both
 * finish by passing the events through EventSeries.
 */
#include "model/ImportModel.h"

#include "StowbookVersion.h"
#include "model/EventSeries.h"
#include "model/RecordMapper.h"
#include "model/Store.h"

#include <QDebug>
#include <QObject>

std::shared_ptr<StoreRoot> ImportModel::open(const QString &path, QString &error)
{
    QStringList log;
    std::shared_ptr<StoreRoot> model = read(path, error, log);
    Store &store = Store::shared();
    // The log is replaced after a failed read too, so that it then ends with the reason.
    store.clearOpenLog();
    for (const QString &line : std::as_const(log))
        store.appendOpenLog(line);
    return model;
}

std::shared_ptr<StoreRoot> ImportModel::read(const QString &path, QString &error, QStringList &log,
                                             const RecordMapper::ReadProgress &progress)
{
    error = QString(QLatin1String(""));
    log.append(QStringLiteral("Open start\n\n"));
    log.append(QStringLiteral("archivePath: %1\n").arg(path));

    QString readError;
    QStringList notes;
    m_issues = {};
    std::shared_ptr<StoreRoot> model =
        RecordMapper::fromFile<StoreRoot>(path, &readError, &notes, &m_issues, progress);
    // Copied before the result is tested, so the notes of a failed read reach the log as well.
    for (const QString &note : std::as_const(notes))
        log.append(note + QLatin1Char('\n'));
    if (!model) {
        // A failure without a text of its own still has to give the caller something to show.
        if (readError.isEmpty())
            readError = QObject::tr("Error opening data file.");
        log.append(QStringLiteral("Error: %1\n").arg(readError));
        qWarning().noquote() << readError;
        error = readError;
        return nullptr;
    }

    // Only a null version is filled in; one that the file records stays.
    if (model->version.isNull())
        model->version = QStringLiteral(STOWBOOK_VERSION);
    ensureList(model->items);
    ensureList(model->liabilityCategories);
    ensureList(model->monthlyValues);
    ensureList(model->tags);
    ensureList(model->rooms);
    ensureList(model->collections);
    ensureList(model->locations);
    ensureList(model->listedDocuments);
    ensureList(model->journal);
    ensureList(model->insurance);
    ensureList(model->claims);
    ensureList(model->events);
    ensureList(model->documents);
    ensureList(model->locationDocuments);
    ensureList(model->contacts);
    EventSeries::readAtSeriesInstants(model->events);
    return model;
}

// Unlike read(), this fills in neither the version nor absent lists, so callers get those as
// fromJson() left them.
std::shared_ptr<StoreRoot> ImportModel::openFromData(const QByteArray &data, QString &error)
{
    error = QString(QLatin1String(""));
    QString readError;
    m_issues = {};
    std::shared_ptr<StoreRoot> model =
        RecordMapper::fromJson<StoreRoot>(data, &readError, nullptr, &m_issues);
    if (!model) {
        error = readError.isEmpty() ? QObject::tr("Error opening data file.") : readError;
        qWarning().noquote() << "Read error:" << error;
        return model;
    }
    EventSeries::readAtSeriesInstants(model->events);
    return model;
}
