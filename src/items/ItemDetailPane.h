#pragma once

#include "model/InventoryItem.h"

#include <QWidget>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

// The detail pane of the item screen: the fields of the selected item, read-only.
class ItemDetailPane : public QWidget
{
    Q_OBJECT
public:
    explicit ItemDetailPane(QWidget *parent = nullptr);

    // Clears the pane, then fills it from `item` when there is one.
    void setInventoryDetails(const InventoryItem *item);
    void clearInventoryDetails();
    // Refreshes the custom field captions from the store's custom field names.
    void apPSettingsChanged();

    QLineEdit *field(const char *name) const;
    QLabel *nameLabel() const { return m_nameLabel; }
    QLineEdit *nameCtl() const { return m_nameCtl; }
    QCheckBox *trackValue() const { return m_trackValue; }
    QToolButton *openInSafariBtn() const { return m_openInSafariBtn; }
    // Opens the item's value log; shown while an item is.
    QToolButton *valueLogBtn() const { return m_valueLogBtn; }
    QLabel *customLabel(int index) const { return m_customLabels[index]; }

    // Whether the pairs of fields stand side by side; a narrow pane stacks them.
    bool isSideBySide() const { return m_sideBySide; }

signals:
    void openInSafariRequested();
    void valueLogRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // One caption and its field, with its place when the pairs stand side by side.
    struct Entry
    {
        QLabel *caption;
        QWidget *field;
        int row;
        int column;
        int span;
    };

    QLineEdit *addField(const char *objectName, const QString &caption, int row, int column,
                        int span);
    void addEntry(QLabel *caption, QWidget *field, int row, int column, int span);
    void arrange(bool sideBySide);
    int sideBySideWidth() const;
    void showNameColour();
    void showNameLabelColour();
    void setCustomLabels();
    void nameCustomField(int i);

    QLabel *m_nameLabel;
    QLineEdit *m_nameCtl;
    QCheckBox *m_trackValue;
    QToolButton *m_openInSafariBtn;
    QToolButton *m_valueLogBtn;
    QLabel *m_customLabels[4] = {};
    QLineEdit *m_customFields[4] = {};
    QList<QLineEdit *> m_fields;
    QGridLayout *m_grid;
    QList<Entry> m_entries;
    bool m_sideBySide = true;
    bool m_archived = false;
};
