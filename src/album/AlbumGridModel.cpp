#include "album/AlbumGridModel.h"

#include "model/BackgroundRelease.h"

#include <QElapsedTimer>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <utility>

namespace {
// Up to this many documents the album is made in one go.
constexpr qsizetype kDocumentsAtOnce = 20000;
// A step of a larger album's making: documents taken between looks at the clock, and how long
// it goes on before the window has its turn.
constexpr qsizetype kDocumentsPerTurn = 512;
constexpr qint64 kStepMilliseconds = 25;

// Lets a worker free the entries the album showed before: a large album's texts take the
// window a noticeable while to let go of.
void releaseAside(AlbumModel &&shown)
{
    qsizetype entries = 0;
    for (int section = 0; section < shown.numberOfSections(); ++section)
        entries += shown.numberOfItems(section);
    if (entries < BackgroundRelease::WorthAWorker)
        return;
    BackgroundRelease::pool().start(
        [held = std::make_shared<AlbumModel>(std::move(shown))]() mutable { held.reset(); });
}
} // namespace

AlbumGridModel::AlbumGridModel(QObject *parent) : QAbstractListModel(parent)
{
    m_firstRows = {0};
}

void AlbumGridModel::reload()
{
    m_building = std::make_unique<AlbumModel>(m_album.withSettingsOnly());
    m_building->beginLoad();
    // A small album is made at once; a large one in steps between which the window answers,
    // the entries shown so far staying until the new ones are complete.
    if (m_building->documentCount() <= kDocumentsAtOnce) {
        m_building->loadSome(m_building->documentCount());
        showBuilt();
        return;
    }
    if (!m_stepPending) {
        m_stepPending = true;
        QTimer::singleShot(0, this, &AlbumGridModel::buildStep);
    }
}

void AlbumGridModel::buildStep()
{
    m_stepPending = false;
    if (!m_building)
        return;
    QElapsedTimer step;
    step.start();
    while (step.elapsed() < kStepMilliseconds) {
        if (m_building->loadSome(kDocumentsPerTurn)) {
            showBuilt();
            return;
        }
    }
    m_stepPending = true;
    QTimer::singleShot(0, this, &AlbumGridModel::buildStep);
}

void AlbumGridModel::showBuilt()
{
    beginResetModel();
    AlbumModel shown = std::exchange(m_album, std::move(*m_building));
    m_building.reset();
    releaseAside(std::move(shown));
    const int sections = m_album.numberOfSections();
    m_counts.resize(sections);
    m_firstRows.resize(sections + 1);
    m_firstRows[0] = 0;
    for (int s = 0; s < sections; ++s) {
        m_counts[s] = m_album.numberOfItems(s);
        m_firstRows[s + 1] = m_firstRows[s] + m_counts[s];
    }
    endResetModel();
    emit loaded();
}

int AlbumGridModel::row(int section, int item) const
{
    return m_firstRows.value(section) + item;
}

std::pair<int, int> AlbumGridModel::sectionItem(int row) const
{
    const auto after = std::upper_bound(m_firstRows.begin(), m_firstRows.end() - 1, row);
    const int section = std::max(0, int(after - m_firstRows.begin()) - 1);
    return {section, row - m_firstRows.value(section)};
}

const DocumentViewItem *AlbumGridModel::entry(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    const auto [section, item] = sectionItem(index.row());
    return m_album.entryAt(section, item);
}

int AlbumGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_firstRows.last();
}

QVariant AlbumGridModel::data(const QModelIndex &index, int role) const
{
    const DocumentViewItem *found = entry(index);
    if (!found)
        return {};
    switch (role) {
    case DocumentNameRole:
        return found->documentName.toString();
    case ItemNameRole:
        return found->itemName.toString();
    case PathRole:
        return found->documentPath.toString();
    case ThumbnailPathRole:
        return found->thumbnailPath.toString();
    case DocumentIDRole:
        return found->documentID;
    case ItemIDRole:
        return found->itemID;
    default:
        return {};
    }
}

Qt::ItemFlags AlbumGridModel::flags(const QModelIndex &index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
}

QStringList AlbumGridModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData *AlbumGridModel::mimeData(const QModelIndexList &indexes) const
{
    for (const QModelIndex &index : indexes) {
        if (const DocumentViewItem *found = entry(index)) {
            auto *mime = new QMimeData;
            QList<QUrl> urls;
            if (!found->documentPath.isEmpty())
                urls.append(QUrl::fromLocalFile(found->documentPath));
            mime->setUrls(urls);
            return mime;
        }
    }
    return nullptr;
}
