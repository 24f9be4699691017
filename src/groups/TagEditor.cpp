/*
 * Extends the shared record editor with a row of colour buttons for tags. The Colour enum ties
 * everything together: it indexes the buttons, the stored keys and the spoken names. Loading a tag
 * turns its key into a checked button, a click moves the check, and saving turns the checked
 * button back into a key through getColorName.
 */
#include "groups/TagEditor.h"

#include "groups/TagsScreen.h"
#include "platform/NotificationNames.h"
#include "widgets/TagBadge.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>

#include <QPixmap>
#include <QToolButton>
#include <algorithm>

TagEditor::TagEditor(QWidget *parent)
    : GroupRecordEditor(
          TagsScreen::recordAccess(),
          {tr("Add a new inventory tag"), tr("Edit inventory tag"),
           tr("A tag name name cannot be empty!"), tr("A tag with the same name already exists!")},
          [this](const QString &name, const QString &desc) -> GroupRecordPtr {
              // Both functions capture this while the base class is still being constructed, so
              // they must not run before the buttons exist.
              return Store::shared().insertNewTag(name, desc, getColorName());
          },
          [this](Record &record, const QString &name, const QString &desc) {
              auto &tag = static_cast<Tag &>(record);
              tag.name = name;
              tag.desc = desc;
              // An untouched colour keeps the stored key, one this editor has no button for
              // included.
              if (std::any_of(m_buttons.begin(), m_buttons.end(),
                              [this](const QAbstractButton *b) { return isEdited(b); }))
                  tag.hexColorString = getColorName();
          },
          Notifications::TagRecordSave, parent)
{
    tagNameCtl()->setObjectName(QStringLiteral("tagNameCtl"));
    tagDescCtl()->setObjectName(QStringLiteral("tagDescCtl"));

    auto *colours = new QHBoxLayout;
    colours->setSpacing(2);
    // The enum's order is also the order on screen, from white to pink.
    for (int colour = White; colour < ColourCount; ++colour) {
        auto *button = new QToolButton(this);
        // The lower-cased key gives the object name, so "RED" yields "redButton"; changing a key
        // renames its button.
        const QString name = QString::fromLatin1(key(Colour(colour))).toLower();
        button->setObjectName(name + QStringLiteral("Button"));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setIconSize(QSize(22, 22));
        button->setAccessibleName(colourName(Colour(colour)));
        // The badge is drawn at 44 pixels, twice the icon's 22, which leaves detail for dense
        // screens.
        button->setIcon(QPixmap::fromImage(
            TagBadge::image(QString::fromLatin1(key(Colour(colour))), QSize(44, 44))));
        connect(button, &QToolButton::clicked, this, [this, button] { colorButtonClick(button); });
        colours->addWidget(button);
        m_buttons[size_t(colour)] = button;
        // Tracking each button is what lets the save function above ask whether the colour was
        // edited.
        edits().track(button);
    }
    colours->addStretch(1);
    formLayout()->addRow(tr("Colour:"), colours);

    allButtonsOff();
    // setChecked does not emit clicked, so this does not run colorButtonClick.
    whiteButton()->setChecked(true);
}

// The names must follow the enum's order. QT_TR_NOOP only marks them for translation; tr() looks
// them up at each call.
QString TagEditor::colourName(Colour colour)
{
    static const char *const names[ColourCount] = {
        QT_TR_NOOP("White"), QT_TR_NOOP("Red"),    QT_TR_NOOP("Blue"),   QT_TR_NOOP("Green"),
        QT_TR_NOOP("Gray"),  QT_TR_NOOP("Yellow"), QT_TR_NOOP("Orange"), QT_TR_NOOP("Pink")};
    return tr(names[colour]);
}

// These keys are stored in the tag's record, so unlike the names they are not translated; their
// order must match the enum too.
const char *TagEditor::key(Colour colour)
{
    static const char *const keys[ColourCount] = {"WHITE", "RED",    "BLUE",   "GREEN",
                                                  "GRAY",  "YELLOW", "ORANGE", "PINK"};
    return keys[colour];
}

std::shared_ptr<Tag> TagEditor::tagRecord() const
{
    return std::static_pointer_cast<Tag>(objectRecord());
}

void TagEditor::setValues()
{
    // The base class fills its fields first and the colour follows; setUnchanged comes last so
    // that loading a record does not count as an edit.
    GroupRecordEditor::setValues();
    if (const auto tag = tagRecord())
        setButtonForColor(tag->hexColorString.toString());
    edits().setUnchanged();
}

void TagEditor::allButtonsOff()
{
    for (QAbstractButton *button : m_buttons)
        button->setChecked(false);
}

void TagEditor::colorButtonClick(QObject *sender)
{
    // A click on a checkable button toggles it, so clicking the one already on would turn it off;
    // clearing all and checking the sender again keeps it on.
    allButtonsOff();
    for (QAbstractButton *button : m_buttons) {
        if (button == sender) {
            button->setChecked(true);
            return;
        }
    }
    whiteButton()->setChecked(true);
}

void TagEditor::setButtonForColor(const QString &colorKey)
{
    allButtonsOff();
    for (int colour = White; colour < ColourCount; ++colour) {
        // The comparison is exact and case-sensitive: "RED" turns on the red button, "red" none.
        if (colorKey == QLatin1String(key(Colour(colour))))
            m_buttons[size_t(colour)]->setChecked(true);
    }
}

QString TagEditor::getColorName() const
{
    // White is never looked at: without another colour on, the tag is white.
    for (const Colour colour : {Red, Blue, Green, Gray, Pink, Yellow, Orange}) {
        if (m_buttons[size_t(colour)]->isChecked())
            return QString::fromLatin1(key(colour));
    }
    return QStringLiteral("WHITE");
}
