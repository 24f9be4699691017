#pragma once

#include "widgets/RowDelegate.h"

// The row of a selection list: a check box (multiple selection only), an avatar (hidden when
// the placeholder name is "Empty"), the name and the subtitle, on RecordSelectionRowView rows.
class RecordSelectionDelegate : public RowDelegate
{
    Q_OBJECT
public:
    static inline const QString HiddenAvatarName = QStringLiteral("Empty");
    static constexpr int RowHeight = 44;

    explicit RecordSelectionDelegate(QObject *parent = nullptr);

    bool multiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool multiSelect) { m_multiSelect = multiSelect; }
    QString unknownImageName() const { return m_unknownImageName; }
    void setUnknownImageName(const QString &name) { m_unknownImageName = name; }
    bool showsAvatar() const { return m_unknownImageName != HiddenAvatarName; }

    // Where the parts of a row lie within the cell's rectangle.
    QRect checkBoxRect(const QRect &cell) const;
    QRect avatarRect(const QRect &cell) const;
    QRect textRect(const QRect &cell) const;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static QColor avatarBorderColor();

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;

private:
    bool m_multiSelect = false;
    QString m_unknownImageName;
};
