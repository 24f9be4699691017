/*
 * Asks whether to duplicate an item, with a check box for its documents and a note that shows only
 * while the box is off. On OK the state of the box becomes the user info of the posted
 * notification.
 */
#include "widgets/DuplicateItemDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

DuplicateItemDialog::DuplicateItemDialog(QWidget *parent)
    : ConfirmationDialog(tr("Duplicate the selected inventory item?"),
                         tr("A copy of the item with all of its fields will be added."), parent),
      m_itemNameCtl(addNameLabel()),
      m_duplicateCheckBox(new QCheckBox(tr("Duplicate the documents too"), this)),
      m_duplicateInfoStr(new QLabel(tr("The copy will have no documents."), this))
{
    m_duplicateInfoStr->setWordWrap(true);
    // palette() gives a copy to work on, so the dimmer color counts only once it is set back.
    QPalette infoPalette = m_duplicateInfoStr->palette();
    infoPalette.setColor(QPalette::WindowText,
                         infoPalette.color(QPalette::Disabled, QPalette::WindowText));
    m_duplicateInfoStr->setPalette(infoPalette);
    extraLayout()->addWidget(m_duplicateCheckBox);
    extraLayout()->addWidget(m_duplicateInfoStr);
    // The box starts off and the note starts shown, so the two agree before the first toggle.
    connect(m_duplicateCheckBox, &QCheckBox::toggled, this, &DuplicateItemDialog::duplicateToggled);
}

void DuplicateItemDialog::duplicateToggled()
{
    m_duplicateInfoStr->setHidden(m_duplicateCheckBox->isChecked());
}

void DuplicateItemDialog::confirm()
{
    const bool withDocuments = m_duplicateCheckBox->checkState() == Qt::Checked;
    postConfirmation(
        notificationName(),
        {{duplicateDocumentsKey(), withDocuments ? QStringLiteral("YES") : QStringLiteral("NO")}});
}
