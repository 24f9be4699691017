#pragma once

#include "groups/GroupRecordEditor.h"
#include "model/Tag.h"

#include <array>

class QAbstractButton;

// Adds a tag or changes its name, description and colour. At most one of the eight colour
// buttons is on; a new tag starts white, and a tag whose colour key is none of the eight
// opens with none on and is saved white unless another colour is chosen.
class TagEditor : public GroupRecordEditor
{
    Q_OBJECT
public:
    explicit TagEditor(QWidget *parent = nullptr);

    std::shared_ptr<Tag> tagRecord() const;
    void setTagRecord(const std::shared_ptr<Tag> &tag) { setObjectRecord(tag); }
    QString originalTagName() const { return originalCategoryName(); }
    QLineEdit *tagNameCtl() const { return categoryNameCtl(); }
    MultiLineField *tagDescCtl() const { return categoryDescCtl(); }

    void setValues() override;

    // Every colour button off, then the one of the clicked button on; white for a sender that
    // is none of them.
    void colorButtonClick(QObject *sender);
    void allButtonsOff();
    // Turns on the button of the colour key; a key that is none of the eight leaves all off.
    void setButtonForColor(const QString &colorKey);
    // The key of the first button on, looked at in the order red, blue, green, gray, pink,
    // yellow, orange; "WHITE" when none of these is on.
    QString getColorName() const;

    QAbstractButton *whiteButton() const { return m_buttons[White]; }
    QAbstractButton *redButton() const { return m_buttons[Red]; }
    QAbstractButton *blueButton() const { return m_buttons[Blue]; }
    QAbstractButton *greenButton() const { return m_buttons[Green]; }
    QAbstractButton *grayButton() const { return m_buttons[Gray]; }
    QAbstractButton *yellowButton() const { return m_buttons[Yellow]; }
    QAbstractButton *orangeButton() const { return m_buttons[Orange]; }
    QAbstractButton *pinkButton() const { return m_buttons[Pink]; }

private:
    enum Colour { White, Red, Blue, Green, Gray, Yellow, Orange, Pink, ColourCount };
    static const char *key(Colour colour);
    // The colour's name as a screen reader says it.
    static QString colourName(Colour colour);

    std::array<QAbstractButton *, ColourCount> m_buttons{};
};
