#pragma once

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGraphicsOpacityEffect;
class SegmentedControl;
class TokenField;

// The filter box of the item list: location, room and collection pop-ups, the tag token field
// with its AND/OR switch, the archived check box and the only-missing check box with its
// four-way choice. It only holds the controls; the item screen fills them and acts on them.
// Its content keeps its full height while the box is shrunk, so closing the box clips it.
class ItemFilterBox : public QWidget
{
    Q_OBJECT
public:
    // As wide as its controls need: the content is placed by hand, outside any layout.
    QSize minimumSizeHint() const override;
    static constexpr int ContentHeight = 121;

    explicit ItemFilterBox(QWidget *parent = nullptr);

    // Shows a filter menu's entries in a pop-up with one entry chosen.
    static void fillPopup(QComboBox *popup, const QStringList &titles, int selected);

    QComboBox *locNamesPopup() const { return m_locNamesPopup; }
    QComboBox *roomNamesPopup() const { return m_roomNamesPopup; }
    QComboBox *collectionNamesPopup() const { return m_collectionNamesPopup; }
    TokenField *filterTokenField() const { return m_filterTokenField; }
    SegmentedControl *tagRelationshipCtl() const { return m_tagRelationshipCtl; }
    QCheckBox *filterShowArchived() const { return m_filterShowArchived; }
    QCheckBox *onlyShowMissing() const { return m_onlyShowMissing; }
    SegmentedControl *listMissingSeg() const { return m_listMissingSeg; }

    // The box's opacity, faded in and out with the box.
    qreal alphaValue() const;
    void setAlphaValue(qreal alpha);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_content;
    QComboBox *m_locNamesPopup;
    QComboBox *m_roomNamesPopup;
    QComboBox *m_collectionNamesPopup;
    TokenField *m_filterTokenField;
    SegmentedControl *m_tagRelationshipCtl;
    QCheckBox *m_filterShowArchived;
    QCheckBox *m_onlyShowMissing;
    SegmentedControl *m_listMissingSeg;
    QGraphicsOpacityEffect *m_opacity;
};
