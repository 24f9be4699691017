/*
 * Lets the user pick one record from a pop-up and assigns it to the given items. setParams()
 * starts each round and must come before the dialog is shown; the pick is held in m_chosenID,
 * which also serves as the mark of unsaved changes. Saving first applies the assignment in memory,
 * then announces it, and writes it to disk asynchronously. The dialog closes only when that write
 * succeeds; after a failure it stays open for another try or a cancel.
 */
#include "items/BulkAssignDialog.h"

#include "model/Store.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/DataSaver.h"
#include "widgets/EditGiveUp.h"
#include "widgets/GoneRecordRefusal.h"
#include "widgets/Popover.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

BulkAssignDialog::BulkAssignDialog(QWidget *parent)
    : QWidget(parent), m_titleLabel(new QLabel(this)), m_comboPopup(new QComboBox(this)),
      m_errorStrLabel(new QLabel(this)), m_saveButton(new QPushButton(tr("Save"), this)),
      m_cancelButton(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("DVAssignVC"));
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_comboPopup->setObjectName(QStringLiteral("comboPopup"));
    m_comboPopup->setMinimumWidth(260);
    m_errorStrLabel->setObjectName(QStringLiteral("errorStrLabel"));
    m_errorStrLabel->setWordWrap(true);
    QPalette errorPalette = m_errorStrLabel->palette();
    errorPalette.setColor(QPalette::WindowText, QColor(200, 30, 30));
    m_errorStrLabel->setPalette(errorPalette);
    m_errorStrLabel->hide();
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setDefault(true);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_saveButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_comboPopup);
    layout->addWidget(m_errorStrLabel);
    layout->addLayout(buttons);

    // "activated" comes only from the user's own choice, so rebuilding the pop-up in loadView()
    // does not call the handler.
    connect(m_comboPopup, &QComboBox::activated, this, &BulkAssignDialog::comboItemChange);
    connect(m_saveButton, &QPushButton::clicked, this, &BulkAssignDialog::saveButtonClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &BulkAssignDialog::cancelButtonClick);
    answerKeys(this);
}

QString BulkAssignDialog::editorKind() const
{
    // The kind follows the title, so it changes with the assignment type given to setParams().
    return m_titleLabel->text();
}

void BulkAssignDialog::setParams(ItemAssignment::Type assignType,
                                 const QList<ItemPtr> &inventoryItems, const QString &object)
{
    m_assignment = ItemAssignment(assignType, inventoryItems, object);
    m_chosenID = QString();
    loadView();
}

void BulkAssignDialog::loadView()
{
    m_comboPopup->clear();
    m_titleLabel->setText(m_assignment.title());
    // This entry carries no identifier, so picking it gives an empty m_chosenID, which counts as
    // nothing chosen.
    m_comboPopup->addItem(m_assignment.firstTitle());
    if (const auto &appData = Store::shared().appData) {
        const QList<ItemAssignment::Choice> choices = m_assignment.choices(*appData);
        for (const ItemAssignment::Choice &choice : choices)
            m_comboPopup->addItem(choice.name, choice.ID);
    }
    m_comboPopup->setCurrentIndex(0);
    m_errorStrLabel->clear();
    m_errorStrLabel->hide();
    // The title and the hidden error line change the room needed from one showing to the next.
    adjustSize();
}

void BulkAssignDialog::comboItemChange()
{
    // With no current entry the earlier choice is kept.
    if (m_comboPopup->currentIndex() >= 0)
        m_chosenID = m_comboPopup->currentData().toString();
    m_errorStrLabel->clear();
    m_errorStrLabel->hide();
}

void BulkAssignDialog::showError(const QString &text)
{
    m_errorStrLabel->setText(text);
    m_errorStrLabel->show();
}

void BulkAssignDialog::saveButtonClick()
{
    // A second press must not apply the assignment again while the first is being written.
    if (m_saving)
        return;
    const auto &appData = Store::shared().appData;
    if (m_chosenID.isEmpty() || !appData) {
        showError(ItemAssignment::nothingChosenMessage());
        return;
    }
    m_errorStrLabel->hide();
    // An item taken out or replaced meanwhile would be assigned in nothing.
    for (const ItemPtr &item : selectedInventoryItems()) {
        // Compares the objects, not only the identifiers: a reload can put a new object under the
        // same identifier, and the one held here would then no longer be the store's.
        if (item && Store::shared().getInventoryFromID(item->ID) != item) {
            if (const auto refusal = GoneRecordRefusal::forSave(item.get())) {
                showError(*refusal);
                return;
            }
        }
    }
    // A refusal ends the attempt before anything is announced or written, and the choice stays for
    // another try.
    if (const std::optional<QString> refusal =
            m_assignment.apply(*appData, m_chosenID, &m_unsaved)) {
        showError(*refusal);
        return;
    }
    m_unsaved.noteWritten();
    // Set before the signal, so that whoever handles it already finds the dialog saving.
    m_saving = true;
    emit assigned();
    // The dialog may be destroyed before the save ends; the callback then finds a null pointer and
    // does nothing.
    const QPointer<BulkAssignDialog> self(this);
    DataSaver::saveBehindOverlay(this, [self](const std::optional<QString> &error) {
        if (!self)
            return;
        self->m_saving = false;
        // The choice survives a failure, so hasUnsavedChanges() stays true and Save can be pressed
        // again.
        if (error) {
            self->showError(*error);
            self->saveEnded(false);
            return;
        }
        // Cleared before anyone is told, so that listeners find no unsaved changes in a dialog
        // that has finished.
        self->m_chosenID.clear();
        self->m_unsaved.drop();
        self->saveEnded(true);
        // An assignment changes no field a list is sorted by.
        NotificationCenter::defaultCenter().post(Notifications::dataReFetched,
                                                 Notifications::itemListCurrent());
        self->closeWindow();
    });
}

void BulkAssignDialog::cancelButtonClick()
{
    // discardChanges() comes through here too, so neither can interrupt a running save.
    if (m_saving)
        return;
    // m_unsaved holds what an earlier, failed save left in memory. When run() returns true,
    // closing is not done here; otherwise the choice is dropped and the window closes at once.
    const bool putBack = EditGiveUp::run(*this, m_unsaved, [this] {
        m_chosenID.clear();
        NotificationCenter::defaultCenter().post(Notifications::dataReFetched,
                                                 Notifications::orderKept());
    });
    if (putBack)
        return;
    m_chosenID.clear();
    closeWindow();
}

void BulkAssignDialog::closeWindow()
{
    Popover::closeWindowContaining(this);
}
