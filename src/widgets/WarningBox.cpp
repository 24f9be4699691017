/*
 * Builds a warning box on the heap, shows it and returns while it is still open.
 */
#include "widgets/WarningBox.h"

#include <QApplication>
#include <QMessageBox>

namespace WarningBox {

QMessageBox *open(QWidget *parent, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                                QMessageBox::Ok, parent ? parent->window() : nullptr);
    box->setObjectName(QStringLiteral("warningBox"));
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The returned pointer dangles once the user closes the box.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}

} // namespace WarningBox
