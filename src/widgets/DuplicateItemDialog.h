#pragma once

#include "platform/NotificationNames.h"
#include "widgets/ConfirmationDialog.h"

class QCheckBox;

// The question before duplicating an inventory item. OK posts "CategoryDuplicate" with the
// dialog as object; its user info tells under DuplicateDocumentsKey whether the documents are
// copied too: "YES" only while the check box is on, else "NO".
class DuplicateItemDialog : public ConfirmationDialog
{
    Q_OBJECT
public:
    explicit DuplicateItemDialog(QWidget *parent = nullptr);

    static constexpr NotificationName notificationName()
    {
        return Notifications::CategoryDuplicate;
    }
    static QString duplicateDocumentsKey() { return QStringLiteral("duplicateDocuments"); }

    QLabel *itemNameCtl() const { return m_itemNameCtl; }
    QCheckBox *duplicateCheckBox() const { return m_duplicateCheckBox; }
    QLabel *duplicateInfoStr() const { return m_duplicateInfoStr; }

    void duplicateToggled();

protected:
    void confirm() override;

private:
    QLabel *m_itemNameCtl;
    QCheckBox *m_duplicateCheckBox;
    QLabel *m_duplicateInfoStr;
};
