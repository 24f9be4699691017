#pragma once

#include <QIconEngine>

#include <memory>

class QSvgRenderer;

// One SVG file drawn for every mode and state, pixel for pixel as Qt's own SVG icon engine draws
// it, but parsed once: not when the icon is made, but on its first use, and the parsed document
// is kept for every later size and mode and shared with the engine's clones. Qt's engine parses
// the file when the icon is made only to check it, then again for each pixmap it draws.
// Belongs to the GUI thread, like the pixmap cache it draws into.
class CatalogSvgIconEngine : public QIconEngine
{
public:
    explicit CatalogSvgIconEngine(const QString &fileName);
    ~CatalogSvgIconEngine() override;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QString key() const override;
    QIconEngine *clone() const override;
    bool write(QDataStream &out) const override;
    void virtual_hook(int id, void *data) override;

private:
    CatalogSvgIconEngine(const CatalogSvgIconEngine &other);
    // The parsed document, made on the first call; null when the file is no valid SVG.
    QSvgRenderer *renderer();

    struct Document;
    std::shared_ptr<Document> m_document;
};
