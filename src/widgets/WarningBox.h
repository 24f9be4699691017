#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// A warning in a box of its own over the window of `parent`, open without holding up the
// caller; it deletes itself when closed.
namespace WarningBox {

QMessageBox *open(QWidget *parent, const QString &text);

} // namespace WarningBox
