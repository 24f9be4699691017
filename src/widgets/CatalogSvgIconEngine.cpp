#include "widgets/CatalogSvgIconEngine.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

struct CatalogSvgIconEngine::Document
{
    QString fileName;
    std::unique_ptr<QSvgRenderer> renderer;
};

CatalogSvgIconEngine::CatalogSvgIconEngine(const QString &fileName)
    : m_document(std::make_shared<Document>(Document{fileName, nullptr}))
{
}

CatalogSvgIconEngine::CatalogSvgIconEngine(const CatalogSvgIconEngine &other) = default;

CatalogSvgIconEngine::~CatalogSvgIconEngine() = default;

// The size a pixmap of the document gets for a requested size: its own shape, fitted in.
static QSize fittedSize(const QSvgRenderer &document, const QSize &size)
{
    QSize fitted = document.defaultSize();
    if (!fitted.isNull())
        fitted.scale(size, Qt::KeepAspectRatio);
    return fitted.isEmpty() ? QSize() : fitted;
}

QSvgRenderer *CatalogSvgIconEngine::renderer()
{
    if (!m_document->renderer)
        m_document->renderer = std::make_unique<QSvgRenderer>(m_document->fileName);
    return m_document->renderer->isValid() ? m_document->renderer.get() : nullptr;
}

void CatalogSvgIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                                 QIcon::State state)
{
    const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
}

QSize CatalogSvgIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    // Qt's engine draws the pixmap to learn its size; the document knows it.
    const QSvgRenderer *document = renderer();
    return document ? fittedSize(*document, size) : QSize();
}

QPixmap CatalogSvgIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap CatalogSvgIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State,
                                           qreal scale)
{
    // The one file serves every state, so the state is no part of what is drawn or kept.
    const QString cacheKey = QStringLiteral("stowbook_svgicon_%1_%2x%3_%4_%5")
                                 .arg(m_document->fileName)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(int(mode))
                                 .arg(scale);
    QPixmap drawn;
    if (QPixmapCache::find(cacheKey, &drawn))
        return drawn;

    QSvgRenderer *document = renderer();
    const QSize fitted = document ? fittedSize(*document, size) : QSize();
    if (fitted.isEmpty())
        return QPixmap();
    drawn = QPixmap(fitted);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    document->render(&painter);
    painter.end();

    // The other modes are the style's variants of the normal image, as Qt's engine makes them
    // for a file given for the normal mode only.
    if (mode != QIcon::Normal && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        if (!generated.isNull())
            drawn = generated;
    }
    drawn.setDevicePixelRatio(scale);
    QPixmapCache::insert(cacheKey, drawn);
    return drawn;
}

QList<QSize> CatalogSvgIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    // A scalable image has no sizes of its own.
    return {};
}

bool CatalogSvgIconEngine::isNull()
{
    return renderer() == nullptr;
}

QString CatalogSvgIconEngine::key() const
{
    return QStringLiteral("svg");
}

QIconEngine *CatalogSvgIconEngine::clone() const
{
    return new CatalogSvgIconEngine(*this);
}

bool CatalogSvgIconEngine::write(QDataStream &out) const
{
    // Written as Qt's engine writes an SVG icon, whose key this engine shares, so that reading
    // the icon back gives Qt's engine with the same file.
    QFile file(m_document->fileName);
    const QByteArray contents =
        qCompress(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    const int normalOff = (int(QIcon::Normal) << 4) | int(QIcon::Off);
    if (out.version() < QDataStream::Qt_4_4) {
        out << contents << 0;
        return true;
    }
    const int compressed = 1;
    const int withoutPixmaps = 0;
    out << QHash<int, QString>{{normalOff, m_document->fileName}} << compressed
        << QHash<int, QByteArray>{{normalOff, contents}} << withoutPixmaps;
    return true;
}

void CatalogSvgIconEngine::virtual_hook(int id, void *data)
{
    switch (id) {
    case QIconEngine::ScaledPixmapHook: {
        auto &argument = *static_cast<QIconEngine::ScaledPixmapArgument *>(data);
        argument.pixmap =
            scaledPixmap(argument.size, argument.mode, argument.state, argument.scale);
        break;
    }
    case QIconEngine::IsNullHook:
        *static_cast<bool *>(data) = isNull();
        break;
    default:
        QIconEngine::virtual_hook(id, data);
    }
}
