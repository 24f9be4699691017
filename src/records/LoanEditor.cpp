/*
 * Edits or adds the loan record of an item: borrower, note, loan date, return date and whether the
 * item came back. setValues() loads a loan into the widgets, and saveButtonClick() writes them
 * back. The borrower is chosen in a popover list that reports through the NotificationCenter; the
 * choice lives in the name button's text, m_borrowerID and m_photoContact, which change together
 * when a contact is picked or removed. The two dates are kept as moments beside their text fields.
 * Photos are decoded in the background, so the borrower's picture may appear after the rest.
 */
#include "records/LoanEditor.h"

#include "media/AvatarImageView.h"
#include "media/RowImageLoader.h"
#include "model/Contact.h"
#include "model/Store.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/ImageCatalog.h"
#include "widgets/Popover.h"

#include <QCheckBox>
#include <QEasingCurve>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace {

constexpr int PhotoSize = 64;
// The spring the photo plays when clicked: pressed in to this scale, then back.
constexpr qreal SpringScale = 0.93;
constexpr int SpringMs = 220;

// The picker's avatars are drawn this large.
constexpr int ListPhotoSize = 32;

// The contact's photo as far as `photos` has decoded it, at twice `side` for sharp
// high-density screens; null while it is decoded and for a contact without one.
QImage contactPhoto(RowImageLoader *photos, const Contact &contact, int side)
{
    if (contact.photo.isEmpty())
        return QImage();
    return photos->base64Image(contact.ID, contact.photo, QSize(side, side) * 2);
}

} // namespace

LoanEditor::LoanEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("EditLoanCtl"), parent), m_photoCtl(new AvatarImageView),
      m_nameButton(new QPushButton(this)), m_deleteImageButton(new QToolButton(this)),
      m_categoryDescCtl(addMultiLineRow(tr("Note:"), QStringLiteral("categoryDescCtl"))),
      m_dateCtl(addDateRow(tr("Loan date:"), QStringLiteral("dateCtl"), &m_dateButton)),
      m_returnByCheck(new QCheckBox(tr("Return by:"), this)),
      m_returnByDateCtl(
          addDateRow(QString(), QStringLiteral("returnByDateCtl"), &m_returnDateCalendarIcon)),
      m_itemReturnedCtl(new QCheckBox(tr("The item has come back"), this)),
      m_photos(new RowImageLoader(this))
{
    // Comes back to the same method that asked for the photo, which then finds it decoded.
    connect(m_photos, &RowImageLoader::imageReady, this, &LoanEditor::updateBorrowerPhoto);
    m_photoCtl->setObjectName(QStringLiteral("photoCtl"));
    m_photoCtl->setBorderWidth(2.0f);
    m_photoCtl->setBorderColor(QColor::fromRgbF(1.0f, 0.5843f, 0.0f, 0.5f));
    m_photoCtl->setAllowDrag(false);
    m_photoCtl->setAllowDrop(false);
    m_photoCtl->setToolTip(tr("Select the borrower"));
    connect(m_photoCtl, &AvatarImageView::clicked, this, &LoanEditor::imageClick);
    // The photo sits in a frame of its full size; the spring shrinks it by the frame's margins.
    auto *photoFrame = new QWidget(this);
    photoFrame->setFixedSize(PhotoSize, PhotoSize);
    auto *photoLayout = new QVBoxLayout(photoFrame);
    photoLayout->setContentsMargins(0, 0, 0, 0);
    photoLayout->addWidget(m_photoCtl);

    m_nameButton->setObjectName(QStringLiteral("nameButton"));
    // The box above the date names it on the screen; QFormLayout gives a box no buddy.
    m_returnByDateCtl->setAccessibleName(tr("Return date"));
    m_nameButton->setToolTip(tr("Select the borrower"));
    // Shows the borrower's name once chosen; until then only the tooltip says what it does.
    m_nameButton->setAccessibleName(m_nameButton->toolTip());
    connect(m_nameButton, &QPushButton::clicked, this, &LoanEditor::imageClick);
    m_deleteImageButton->setObjectName(QStringLiteral("deleteImageButton"));
    m_deleteImageButton->setText(tr("Remove"));
    m_deleteImageButton->setToolTip(tr("Remove the borrower"));
    connect(m_deleteImageButton, &QToolButton::clicked, this, &LoanEditor::deleteImageClick);
    auto *borrowerRow = new QHBoxLayout;
    borrowerRow->addWidget(photoFrame);
    borrowerRow->addWidget(m_nameButton, 1);
    borrowerRow->addWidget(m_deleteImageButton);
    // Row 0 puts the borrower on top, although the initializers have already added the note and
    // date rows.
    form()->insertRow(0, tr("Borrower:"), borrowerRow);

    // The return-by check box takes the place of its date row's label.
    m_returnByCheck->setObjectName(QStringLiteral("returnByCheck"));
    // Counts on the return date row still being the last one; a row appended before this point
    // would get the check box instead.
    const int returnRow = form()->rowCount() - 1;
    form()->setWidget(returnRow, QFormLayout::LabelRole, m_returnByCheck);
    connect(m_returnByCheck, &QCheckBox::toggled, this, &LoanEditor::returnByCheckChanged);
    m_itemReturnedCtl->setObjectName(QStringLiteral("itemReturnedCtl"));
    form()->addRow(QString(), m_itemReturnedCtl);
    // These widgets were not made by the row helpers and are registered here. saveButtonClick()
    // asks by widget what was edited.
    edits().track({m_nameButton, m_returnByCheck, m_itemReturnedCtl});

    connect(m_dateButton, &QToolButton::clicked, this, &LoanEditor::dateEditButtonHandler);
    connect(m_returnDateCalendarIcon, &QToolButton::clicked, this,
            &LoanEditor::returnDateEditButtonHandler);
    const QDateTime now = Clock::current().now();
    setLoanTSB(now);
    setReturnTSB(now);
    // Called by hand because a box that starts unticked emits no toggled(), and the date field
    // would stay enabled.
    returnByCheckChanged();
    showPhoto(QImage());

    // Every picker in the program may post these, so both handlers compare the sender with this
    // editor's own list. The callbacks capture this and have to be removed in the destructor.
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, Notifications::GenericSelectSelected,
                       [this](const Notification &n) { genericSelect_Selected(n); });
    center.addObserver(this, Notifications::GenericSelectClosed,
                       [this](const Notification &n) { genericSelect_Closed(n); });
}

LoanEditor::~LoanEditor()
{
    // Observers go first, so a notice posted while the picker closes cannot reach an editor that
    // is being destroyed.
    NotificationCenter::defaultCenter().removeObserver(this);
    dropPicker();
}

void LoanEditor::setLoanTSB(const QDateTime &date)
{
    // The moment and its text are set together because saveButtonClick() stores the moment and
    // does not read the text back.
    m_loanTSB = date;
    m_dateCtl->setText(dateText(date));
}

void LoanEditor::setReturnTSB(const QDateTime &date)
{
    m_returnTSB = date;
    m_returnByDateCtl->setText(dateText(date));
}

void LoanEditor::showPhoto(const QImage &image)
{
    if (!image.isNull()) {
        m_photoCtl->setAVImage(image, false);
        return;
    }
    // The placeholder shows but is not the view's own picture.
    const QImage placeholder = ImageCatalog::icon(QStringLiteral("UnknownContact"))
                                   .pixmap(QSize(PhotoSize, PhotoSize) * 2)
                                   .toImage();
    m_photoCtl->setAVImage(placeholder, true);
}

void LoanEditor::setValues()
{
    const QDateTime now = Clock::current().now();
    if (!m_objectRecord) {
        showHeading(tr("Add a new loan record"));
        m_nameButton->setText(QString());
        m_categoryDescCtl->clear();
        setLoanTSB(now);
        setReturnTSB(now);
        edits().setUnchanged();
        return;
    }
    const Loan &loan = *m_objectRecord;
    showHeading(tr("Edit item's loan record"));
    m_nameButton->setText(loan.name.toString());
    m_categoryDescCtl->setText(loan.note.toString());
    // A loan without a valid date shows the current day; the record itself is not touched before
    // Save.
    setLoanTSB(loan.loanDate.isValid() ? loan.loanDate : now);
    m_returnByCheck->setChecked(loan.returnDateSet);
    // setChecked() emits toggled() only when the state changes, so the date field is brought in
    // line here for the case where it did not.
    returnByCheckChanged();
    setReturnTSB(loan.returnDate.isValid() ? loan.returnDate : now);
    m_itemReturnedCtl->setChecked(loan.returned);
    // Taken after the last widget is filled, so that loading a record does not count as an edit by
    // the user.
    edits().setUnchanged();
    if (loan.loanedToID.isEmpty())
        return;
    // A contact that is gone leaves the stored name and identifier as they are.
    m_borrowerID = loan.loanedToID;
    showBorrowerPhoto(Store::shared().getHeirFromID(loan.loanedToID));
}

void LoanEditor::showBorrowerPhoto(const std::shared_ptr<Contact> &contact)
{
    // Remembered because decoding may finish later, when updateBorrowerPhoto() has to ask again
    // for the same contact.
    m_photoContact = contact;
    updateBorrowerPhoto();
}

void LoanEditor::updateBorrowerPhoto()
{
    // No contact, no photo and a photo still being decoded all give a null image, for which
    // showPhoto() draws the placeholder.
    showPhoto(m_photoContact ? contactPhoto(m_photos, *m_photoContact, PhotoSize) : QImage());
}

// Checks first, then writes: a save already running, a record that is gone or a blank name ends
// the method before the loan is inserted or changed. After that the order is insert if new,
// keepBeforeWriting(), the fields, and saveAndPost() last.
void LoanEditor::saveButtonClick()
{
    if (isSaving())
        return;
    hideError();
    if (refusesGoneRecord(m_objectRecord.get()))
        return;
    const QString name = m_nameButton->text();
    if (trimWhitespace(name).isEmpty()) {
        showError(tr("Loan record cannot be empty!"));
        return;
    }
    // Read before the insert, since m_objectRecord is set from then on. As long as it stays set, a
    // further Save takes the update path and inserts no second loan.
    const bool isNew = !m_objectRecord;
    if (isNew)
        m_objectRecord =
            Store::shared().insertNewLoan(name, m_categoryDescCtl->text(), Clock::current().now(),
                                          inventoryItemID(), Number(0.0));
    // Has to run while the loan still holds its old values; below the writes it would meet the new
    // ones.
    keepBeforeWriting(m_objectRecord, isNew, &StoreRoot::loans);
    Loan &loan = *m_objectRecord;
    writeIfEdited(isNew, m_nameButton, loan.name, name);
    // The identifier goes by the name button's edit mark, as it has no widget of its own. Picking
    // or removing a borrower marks that button, so name and identifier are written together.
    writeIfEdited(isNew, m_nameButton, loan.loanedToID, m_borrowerID);
    if (isNew) {
        loan.itemID = inventoryItemID();
        loan.numItemsLoaned = 1.0;
    }
    writeIfEdited(isNew, m_categoryDescCtl, loan.note, m_categoryDescCtl->text());
    writeIfEdited(isNew, m_dateCtl, loan.loanDate, m_loanTSB);
    writeIfEdited(isNew, m_returnByDateCtl, loan.returnDate, m_returnTSB);
    writeIfEdited(isNew, m_returnByCheck, loan.returnDateSet, m_returnByCheck->isChecked());
    // The flag and the count move as a pair: ticked stores true and 1.0, unticked false and 0.0.
    // Both are left alone in an existing loan whose box was not touched.
    if (isNew || edits().isChanged(m_itemReturnedCtl)) {
        loan.returned = m_itemReturnedCtl->isChecked();
        loan.numItemsReturned = loan.returned ? 1.0 : 0.0;
    }
    // The callback holds its own shared pointer, so it depends neither on the editor nor on
    // m_objectRecord when it runs.
    saveAndPost({Notifications::LoanCategorySave}, [loan = m_objectRecord] {
        NotificationCenter::defaultCenter().post(Notifications::LoansUpdated, loan);
    });
}

void LoanEditor::imageClick()
{
    if (!m_animates) {
        selectBorrower(m_photoCtl);
        return;
    }
    // Clicks during the animation are dropped. A second animation would call selectBorrower()
    // again, and that call closes the picker the first one opened.
    if (m_spring)
        return;
    auto *spring = new QVariantAnimation(this);
    spring->setStartValue(SpringScale);
    spring->setEndValue(1.0);
    spring->setDuration(SpringMs);
    spring->setEasingCurve(QEasingCurve::OutBack);
    // The frame made in the constructor holds the photo alone, so changing its margins resizes
    // nothing else.
    auto *frameLayout = m_photoCtl->parentWidget()->layout();
    connect(spring, &QVariantAnimation::valueChanged, this, [this, frameLayout](const QVariant &v) {
        m_photoScale = v.toReal();
        // At scale 0.93 the inset is 64 * 0.07 / 2 = 2.24, rounded to 2 on each side, which leaves
        // a photo 60 wide. OutBack runs past 1.0 before it settles; the clamp turns that into
        // inset 0 and not a negative margin.
        const int inset = qRound(PhotoSize * (1.0 - std::min<qreal>(m_photoScale, 1.0)) / 2.0);
        frameLayout->setContentsMargins(inset, inset, inset, inset);
    });
    connect(spring, &QVariantAnimation::finished, this, [this] { selectBorrower(m_photoCtl); });
    m_spring = spring;
    spring->start(QAbstractAnimation::DeleteWhenStopped);
}

RecordSelectionPopover::RecordList LoanEditor::contactRows()
{
    RecordSelectionPopover::RecordList rows;
    const auto appData = Store::shared().appData;
    if (!appData || !appData->contacts)
        return rows;
    // A reference, so the sort below reorders the store's own list and not a copy.
    QList<std::shared_ptr<Contact>> &contacts = *appData->contacts;
    // The store keeps this order.
    std::stable_sort(contacts.begin(), contacts.end(), [](const auto &a, const auto &b) {
        // Null entries are still in the list here and compare as an empty name. Names that differ
        // only in case, such as "anna" and "Anna", are equal and keep their relative order.
        const QString left = a ? a->name.toString() : QString();
        const QString right = b ? b->name.toString() : QString();
        return left.compare(right, Qt::CaseInsensitive) < 0;
    });
    rows.reserve(contacts.size());
    for (const auto &contact : std::as_const(contacts)) {
        if (!contact)
            continue;
        auto row = std::make_shared<GenericSelectionRecord>();
        row->ID = contact->ID;
        row->name = contact->name.toString();
        row->subtitle = contact->email.toString();
        // The photo is decoded in the background when its row is drawn.
        row->obj = contact;
        rows.append(row);
    }
    return rows;
}

void LoanEditor::selectBorrower(QWidget *sender)
{
    // Works as a toggle: a click while the list is open closes it and opens no new one.
    if (m_selectContactPopover && m_selectContactPopover->isShown()) {
        dropPicker();
        return;
    }
    // A picker that is still referenced but no longer shown is let go before its replacement is
    // made.
    dropPicker();
    auto *popover = new Popover(new RecordSelectionPopover, this);
    popover->setForgottenWhenClosed(true);
    popover->setCanBecomeKey(true);
    popover->setFillColor(Qt::white);
    popover->setBehavior(ClosesWhenTold);
    // Collected once and copied into the block, so the open list does not follow later changes to
    // the store's contact list.
    const RecordSelectionPopover::RecordList rows = contactRows();
    popover->setWillShowBlock([rows](Popover *shown) {
        auto *list = qobject_cast<RecordSelectionPopover *>(shown->contentWidget());
        if (!list)
            return;
        list->setSelectionRecords(rows);
        // Owned by the list, because the image provider below keeps a raw pointer to it and must
        // not outlive it.
        auto *photos = new RowImageLoader(list);
        list->setImageProvider([photos](const GenericSelectionRecord &row) {
            // The pointer form of any_cast returns null on a type mismatch and does not throw. It
            // matches only the exact type contactRows() stores, std::shared_ptr<Contact>; storing
            // another pointer type there would leave the rows without photos.
            const auto *contact = std::any_cast<std::shared_ptr<Contact>>(&row.obj);
            return contact && *contact ? contactPhoto(photos, **contact, ListPhotoSize) : QImage();
        });
        QObject::connect(photos, &RowImageLoader::imageReady, list,
                         &RecordSelectionPopover::imagesChanged);
        list->setUnknownImageName(QStringLiteral("UnknownContact"));
        list->setMultiSelect(false);
        list->setViewTitle(tr("Select the borrower"));
        list->reloadData();
    });
    // Stored before the popover is shown, since the notification handlers recognise the picker by
    // this member.
    m_selectContactPopover = popover;
    QWidget *anchor = sender ? sender : m_photoCtl;
    popover->showRelativeToRect(anchor->rect(), anchor, RightEdge);
}

void LoanEditor::genericSelect_Selected(const Notification &notification)
{
    // Only this editor's own picker: other lists report to their own openers.
    if (!m_selectContactPopover ||
        notification.objectIdentity() != m_selectContactPopover->contentWidget())
        return;
    const auto *list =
        qobject_cast<RecordSelectionPopover *>(m_selectContactPopover->contentWidget());
    if (list && !list->selectedRecords().isEmpty() && list->selectedRecords().first()) {
        // A reference into the list's own record, so everything needed is copied out before
        // dropPicker() lets the list go.
        const GenericSelectionRecord &record = *list->selectedRecords().first();
        m_nameButton->setText(record.name);
        const auto *contact = std::any_cast<std::shared_ptr<Contact>>(&record.obj);
        showBorrowerPhoto(contact ? *contact : nullptr);
        m_borrowerID = record.ID;
        // Setting the button's text is not typing, so the edit is marked by hand; without the mark
        // an existing loan could keep its old borrower.
        edits().markChanged(m_nameButton);
    }
    // Reached for an empty selection too, which closes the picker and leaves the borrower as it
    // was.
    dropPicker();
}

void LoanEditor::genericSelect_Closed(const Notification &notification)
{
    if (m_selectContactPopover &&
        notification.objectIdentity() == m_selectContactPopover->contentWidget())
        dropPicker();
}

void LoanEditor::dropPicker()
{
    // Deletion is deferred because this can run inside a notification sent by the picker's own
    // list. Once the member is cleared, further notices from that list match nothing and are
    // ignored.
    if (m_selectContactPopover)
        m_selectContactPopover->closeAndDeleteLater();
    m_selectContactPopover.clear();
}

void LoanEditor::deleteImageClick()
{
    // Empties photo, identifier and name together. Save then refuses the blank name, so another
    // borrower has to be chosen before the loan can be stored.
    showBorrowerPhoto(nullptr);
    m_borrowerID.clear();
    m_nameButton->setText(QString());
    edits().markChanged(m_nameButton);
}

void LoanEditor::dateEditButtonHandler()
{
    // The chosen day goes through setLoanTSB(), which updates the stored moment along with the
    // text.
    pickDate(m_calendarPopover, m_dateButton, m_loanTSB,
             [this](const QDateTime &day) { setLoanTSB(day); });
}

void LoanEditor::returnDateEditButtonHandler()
{
    pickDate(m_calendarReturnPopover, m_returnDateCalendarIcon, m_returnTSB,
             [this](const QDateTime &day) { setReturnTSB(day); });
}

void LoanEditor::returnByCheckChanged()
{
    // Unticking only disables the field and its button. m_returnTSB keeps its date, so ticking
    // again brings back the same one; whether it counts is stored separately in returnDateSet,
    // which LoanCell checks before showing a return date.
    const bool on = m_returnByCheck->isChecked();
    m_returnByDateCtl->setEnabled(on);
    m_returnDateCalendarIcon->setEnabled(on);
}

QString LoanEditor::recordName() const
{
    // The name as it stands in the form, saved or not, and empty while no borrower is chosen.
    return m_nameButton->text();
}
