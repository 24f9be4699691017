#pragma once

#include <QIcon>
#include <QString>

// The application's own images, looked up by name among the resources (SVG first, then PNG).
namespace ImageCatalog {

// The resource path of the named image, or a null string when there is none.
QString path(const QString &name);
// The named image; a null icon when there is none.
QIcon icon(const QString &name);
// The names of all the images.
QStringList names();

} // namespace ImageCatalog
