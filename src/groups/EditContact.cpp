/*
 * Runs the form for adding or changing a contact. The base editor gets functions for name and
 * notes, while fillFields and writeFields carry phone, e-mail, address and photo between record
 * and controls. Beside the form, typed text passes through searchAction and getMatchingContacts
 * into m_contactSearch and the list, which share one row order, and transferContactInfo copies the
 * chosen person into the controls only. An imported vCard file updates m_source first and then
 * repeats the current search; large files are read by a worker and take effect in its completion
 * callback.
 */
#include "groups/EditContact.h"

#include "groups/ContactPhoto.h"
#include "groups/ContactsScreen.h"
#include "groups/PersonSource.h"
#include "media/AvatarImageView.h"
#include "model/Contact.h"
#include "platform/LocaleProvider.h"
#include "platform/NotificationNames.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/ProgressOverlay.h"
#include "widgets/ImageCatalog.h"
#include "widgets/TextFields.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

constexpr int EditorPhotoSide = 80;
// The click's spring: pressed in to this scale, then back.
constexpr qreal SpringScale = 0.93;
constexpr int SpringMs = 220;

QImage placeholder()
{
    // Asks for 160 × 160, twice the well's side of 80, which leaves enough detail for a
    // high-density screen.
    return ImageCatalog::icon(QStringLiteral("UnknownContact"))
        .pixmap(QSize(EditorPhotoSide, EditorPhotoSide) * 2)
        .toImage();
}

} // namespace

EditContact::EditContact(QWidget *parent)
    : GroupRecordEditor(
          ContactsScreen::recordAccess(),
          {tr("Add a new contact"), tr("Edit contact"), tr("A contact name cannot be empty!"),
           tr("A contact with the same name already exists!")},
          [](const QString &name, const QString &desc) -> GroupRecordPtr {
              return Store::shared().insertNewContact(name, desc);
          },
          [](Record &record, const QString &name, const QString &desc) {
              // The base editor's description is the contact's notes. The cast is unchecked, so
              // the record must be a Contact.
              auto &contact = static_cast<Contact &>(record);
              contact.name = name;
              contact.notes = desc;
          },
          Notifications::ContactsSave, parent),
      m_source(std::make_unique<VCardPersonSource>()), m_phoneCtl(TextFields::lineEdit(this)),
      m_emailCtl(TextFields::lineEdit(this)), m_addressCtl(new QPlainTextEdit(this)),
      m_photoCtl(new AvatarImageView(this)),
      m_deleteImageButton(new QPushButton(tr("Remove photo"), this)),
      m_importBtn(new QPushButton(tr("Import vCard file…"), this)),
      m_searchField(new QLineEdit(this)), m_contactsTableView(new QListView(this)),
      m_results(new QStringListModel(this)), m_transferBtn(new QPushButton(tr("Transfer"), this))
{
    m_phoneCtl->setObjectName(QStringLiteral("phoneCtl"));
    m_emailCtl->setObjectName(QStringLiteral("emailCtl"));
    m_addressCtl->setObjectName(QStringLiteral("addressCtl"));
    // Otherwise Tab would insert a tab character here instead of moving on to the next field.
    m_addressCtl->setTabChangesFocus(true);
    // Room for four lines of text plus 12 pixels: a line spacing of 16 gives 4 * 16 + 12 = 76.
    m_addressCtl->setFixedHeight(m_addressCtl->fontMetrics().lineSpacing() * 4 + 12);
    m_photoCtl->setObjectName(QStringLiteral("photoCtl"));
    m_photoCtl->setFixedSize(EditorPhotoSide, EditorPhotoSide);
    m_photoCtl->setBorderWidth(2.0f);
    m_photoCtl->setBorderColor(QColor::fromRgbF(1.0f, 149.0f / 255.0f, 0.0f, 0.5f));
    m_photoCtl->setAllowDrag(false);
    m_photoCtl->setCursor(Qt::PointingHandCursor);
    m_photoCtl->setToolTip(tr("Click or drop a picture to set the photo"));
    m_photoCtl->setAccessibleName(tr("Photo"));
    m_deleteImageButton->setObjectName(QStringLiteral("deleteImageButton"));
    // writeFields asks isEdited about these same four controls, so a control added there has to be
    // tracked here too.
    edits().track({m_phoneCtl, m_emailCtl, m_addressCtl, m_photoCtl});
    connect(m_photoCtl, &AvatarImageView::clicked, this, &EditContact::imageClick);
    connect(m_photoCtl, &AvatarImageView::dropComplete, this, &EditContact::dropComplete);
    connect(m_deleteImageButton, &QPushButton::clicked, this, &EditContact::deleteImageClick);

    QFormLayout *form = formLayout();
    // The base form made this row for a description; the cast also covers a row without a label,
    // for which labelForField returns null.
    if (auto *notesLabel = qobject_cast<QLabel *>(form->labelForField(categoryDescCtl())))
        notesLabel->setText(tr("Notes:"));
    form->addRow(tr("Phone:"), m_phoneCtl);
    form->addRow(tr("E-mail:"), m_emailCtl);
    form->addRow(tr("Address:"), m_addressCtl);
    auto *photoRow = new QHBoxLayout;
    photoRow->addWidget(m_photoCtl);
    photoRow->addWidget(m_deleteImageButton, 0, Qt::AlignBottom);
    photoRow->addStretch(1);
    form->addRow(tr("Photo:"), photoRow);

    // The form and the search list side by side.
    QVBoxLayout *content = contentLayout();
    // The index is taken before the removal so that the columns return to the same place. The form
    // has to leave its old layout first, since Qt refuses to add a layout that still has a parent.
    const int formIndex = content->indexOf(form);
    content->takeAt(formIndex); // the item is the form itself, moved below
    auto *columns = new QHBoxLayout;
    columns->setSpacing(18);
    columns->addLayout(form, 3);
    columns->addWidget(buildSearchList(), 2);
    content->insertLayout(formIndex, columns);
    setMinimumWidth(680);
}

// Defined here because the header only forward-declares PersonSource, and destroying the
// unique_ptr needs the complete type.
EditContact::~EditContact() = default;

// Arranges controls that the constructor has already created; adding them to the panel's layout
// makes the panel their parent.
QWidget *EditContact::buildSearchList()
{
    auto *panel = new QWidget(this);
    m_importBtn->setObjectName(QStringLiteral("importBtn"));
    m_searchField->setObjectName(QStringLiteral("contactSearchField"));
    m_searchField->setPlaceholderText(tr("Search contacts"));
    m_searchField->setAccessibleName(m_searchField->placeholderText());
    m_searchField->setClearButtonEnabled(true);
    m_contactsTableView->setObjectName(QStringLiteral("ContactSearchCV"));
    m_contactsTableView->setAccessibleName(tr("Contacts found"));
    // This has to come before the selectionModel() connection below, because setModel installs a
    // new selection model. Setting another model later would leave that connection on the old one.
    m_contactsTableView->setModel(m_results);
    m_contactsTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_contactsTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_transferBtn->setObjectName(QStringLiteral("transferBtn"));
    m_transferBtn->hide();

    connect(m_importBtn, &QPushButton::clicked, this, &EditContact::importVCardFile);
    connect(m_searchField, &QLineEdit::textChanged, this, &EditContact::searchAction);
    connect(m_contactsTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EditContact::selectionDidChange);
    // Remembers the pressed row as the fallback for transferContactInfo when nothing is selected.
    connect(m_contactsTableView, &QAbstractItemView::pressed, this,
            [this](const QModelIndex &index) { m_clickedRow = index.row(); });
    connect(m_contactsTableView, &QAbstractItemView::doubleClicked, this,
            &EditContact::transferContactInfo);
    connect(m_transferBtn, &QPushButton::clicked, this, &EditContact::transferContactInfo);

    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_importBtn);
    column->addWidget(m_searchField);
    column->addWidget(m_contactsTableView, 1);
    column->addWidget(m_transferBtn, 0, Qt::AlignRight);
    return panel;
}

// Takes ownership and destroys the previous source. Results already listed stay until the next
// search, and a null source makes searches find nobody.
void EditContact::setPersonSource(std::unique_ptr<PersonSource> source)
{
    m_source = std::move(source);
}

void EditContact::fillFields(const GroupRecordPtr &record)
{
    if (!record) {
        for (QLineEdit *field : {m_phoneCtl, m_emailCtl})
            field->clear();
        m_addressCtl->clear();
        return;
    }
    const auto &contact = static_cast<const Contact &>(*record);
    if (!contact.phone.isNull())
        m_phoneCtl->setText(contact.phone.toString());
    if (!contact.email.isNull())
        m_emailCtl->setText(contact.email.toString());
    if (!contact.address.isNull())
        m_addressCtl->setPlainText(contact.address.toString());
    m_photoCtl->setImage(QImage());
    // A photo that decodes to a null image shows the placeholder, by way of showPhoto.
    showPhoto(ContactPhoto::decode(contact.photo.toString()));
}

// Writes back only what was edited: after a change to the phone alone, the stored e-mail, address
// and photo stay as they were.
void EditContact::writeFields(Record &record)
{
    auto &contact = static_cast<Contact &>(record);
    if (isEdited(m_phoneCtl))
        contact.phone = m_phoneCtl->text();
    if (isEdited(m_emailCtl))
        contact.email = m_emailCtl->text();
    if (isEdited(m_addressCtl))
        contact.address = m_addressCtl->toPlainText();
    // Encoding again would change the stored picture's bytes.
    if (isEdited(m_photoCtl))
        contact.photo = ContactPhoto::encode(m_photoCtl->avImage());
}

// The flag tells the well whether it gets the placeholder (true) or a real picture (false).
void EditContact::showPhoto(const QImage &image)
{
    if (image.isNull())
        m_photoCtl->setAVImage(placeholder(), true);
    else
        m_photoCtl->setAVImage(image, false);
}

void EditContact::imageClick()
{
    // One function serves both paths: it is handed to the spring when clicks are animated, and
    // otherwise runs before imageClick returns.
    const auto choose = [this] {
        const QString path = FileDialogs::current().getOpenFileName(this, tr("Select a photo"),
                                                                    QString(), QString());
        if (!path.isNull())
            dropComplete(path);
    };
    if (m_animates)
        m_photoCtl->spring(SpringScale, SpringMs, choose);
    else
        choose();
}

// Handles dropped files and files chosen in the dialog alike. A file that gives no picture leaves
// the current photo and its edit state untouched.
void EditContact::dropComplete(const QString &path)
{
    const QImage picture = ContactPhoto::fromFile(path);
    if (picture.isNull())
        return;
    m_photoCtl->setAVImage(QImage(), true);
    m_photoCtl->setAVImage(picture, false);
    // Marks the photo as changed, which is the state writeFields asks about before it encodes the
    // picture.
    edits().markChanged(m_photoCtl);
}

void EditContact::deleteImageClick()
{
    m_photoCtl->setImage(QImage());
    m_photoCtl->setAVImage(QImage(), true);
    m_photoCtl->setAVImage(placeholder(), true);
    edits().markChanged(m_photoCtl);
}

// Leaves the search text and the results alone; transferContactInfo relies on that, as it calls
// this before reading the chosen person. The photo counts as changed afterwards.
void EditContact::clearAll()
{
    categoryNameCtl()->clear();
    categoryDescCtl()->clear();
    m_addressCtl->clear();
    m_phoneCtl->clear();
    m_emailCtl->clear();
    errorLabel()->clear();
    deleteImageClick();
}

void EditContact::searchAction()
{
    m_transferBtn->hide();
    getMatchingContacts(m_searchField->text());
}

// A null text keeps the present list, while an empty one clears it without asking the source.
// Names are added one per person in the order found, so a list row is also an index into
// m_contactSearch.
void EditContact::getMatchingContacts(const QString &text)
{
    if (text.isNull())
        return;
    m_contactSearch.reset();
    if (!text.isEmpty() && m_source)
        m_contactSearch = m_source->searchPeople(text);
    QStringList names;
    if (m_contactSearch) {
        for (const PersonRecord &person : *m_contactSearch)
            names.append(QStringLiteral("%1 %2").arg(person.givenName, person.familyName));
    }
    // The remembered row belongs to the old list and would point at a different person in the new
    // one.
    m_clickedRow = -1;
    m_results->setStringList(names);
    // Replacing the strings resets the model, which drops the selection without a selectionChanged
    // signal, so the flag and the button are updated by hand.
    selectionDidChange();
}

void EditContact::selectionDidChange()
{
    m_hasSelectedRecord = m_contactsTableView->selectionModel()->hasSelection();
    m_transferBtn->setVisible(m_hasSelectedRecord);
}

void EditContact::transferContactInfo()
{
    const QModelIndexList selected = m_contactsTableView->selectionModel()->selectedRows();
    // The selected row wins over the pressed one. Whichever is used is checked against
    // m_contactSearch below, as -1 or a row past the end names no person.
    int row = m_clickedRow;
    if (!selected.isEmpty() && selected.first().row() < m_results->rowCount())
        row = selected.first().row();
    if (row < 0 || !m_contactSearch || row >= m_contactSearch->size())
        return;
    // Comes first because the steps below fill only what the person has; without it, the phone of
    // an earlier contact could stay beside the new name.
    clearAll();
    // This refers into m_contactSearch, so no new search may run before the method ends.
    const PersonRecord &person = m_contactSearch->at(row);
    categoryNameCtl()->setText(QStringLiteral("%1 %2").arg(person.givenName, person.familyName));
    if (!person.imageData.isEmpty()) {
        const QImage picture = ContactPhoto::fittedFromData(person.imageData);
        if (!picture.isNull())
            m_photoCtl->setAVImage(picture, false);
        edits().markChanged(m_photoCtl);
    }
    // The form has one phone and one e-mail field, so the first of each is taken and the others
    // are left out.
    if (!person.phoneNumbers.isEmpty())
        m_phoneCtl->setText(PersonFormat::digitsOf(person.phoneNumbers.first()));
    if (!person.emailAddresses.isEmpty())
        m_emailCtl->setText(person.emailAddresses.first());
    const QLocale locale = LocaleProvider::current().locale();
    QString address;
    // Each address is followed by a line break, so two addresses A and B become "A\nB\n".
    for (const PostalAddress &postal : person.postalAddresses)
        address += PersonFormat::mailingText(postal, locale) + QLatin1Char('\n');
    m_addressCtl->setPlainText(address);
}

void EditContact::importVCardFile()
{
    const QString path =
        FileDialogs::current().getOpenFileName(this, tr("Import vCard file…"), QString(),
                                               tr("vCard files (*.vcf *.vcard);;All files (*)"));
    if (path.isNull())
        return;
    errorLabel()->hide();
    // The limit is 1 << 20 = 1,048,576 bytes: a file of exactly that size goes to the worker, one
    // a byte smaller is read right here.
    if (QFileInfo(path).size() >= LargeVCardFile) {
        readLargeVCardFile(path);
        return;
    }
    if (const std::optional<QString> error = VCardPersonSource::addFile(path)) {
        showMessage(*error);
        return;
    }
    // The source has to reload before the search is repeated, or the list would not include the
    // new file's people.
    if (m_source)
        m_source->reload();
    getMatchingContacts(m_searchField->text());
    emit vCardFileRead();
}

void EditContact::readLargeVCardFile(const QString &path)
{
    // The people of every picked file are read with it, so that the next search need not
    // read them again on this thread.
    QPointer<EditContact> self(this);
    // The path and the list of known files are copied into the work function on this thread, so
    // the worker needs neither the editor nor the shared list.
    ProgressOverlay::run(
        window(), tr("Reading contacts ..."),
        [path, known = VCardPersonSource::files()] {
            return VCardPersonSource::readWith(path, known);
        },
        [self](std::optional<VCardPersonSource::Reading> reading,
               const std::optional<QString> &workError) {
            // The editor may have been destroyed while the worker was reading; the result is then
            // dropped.
            if (!self)
                return;
            // A failure of the work itself is checked first, since reading is dereferenced only
            // without one. This relies on reading holding a value whenever workError is empty.
            const std::optional<QString> error = workError ? workError : reading->error;
            if (error) {
                self->showMessage(*error);
            } else {
                // Has to come before takePeople, because the move below empties the people out of
                // the reading.
                VCardPersonSource::remember(*reading);
                if (self->m_source)
                    self->m_source->takePeople(std::move(reading->people));
                self->getMatchingContacts(self->m_searchField->text());
            }
            emit self->vCardFileRead();
        });
}

void EditContact::showMessage(const QString &text)
{
    errorLabel()->setText(text);
    // importVCardFile hides the label, so setting the text alone would not bring it back.
    errorLabel()->show();
}
