#pragma once

#include "groups/GroupRecordEditor.h"
#include "groups/PersonRecord.h"

#include <memory>
#include <optional>

class AvatarImageView;
class PersonSource;
class QListView;
class QPlainTextEdit;
class QStringListModel;

// Adds a contact or changes one: name, notes, phone, e-mail, a postal address of several
// lines and a photo, which is stored as a 100 × 100 TIFF. A search list beside the form finds
// people of the user's vCard files and copies one into the form; the editor's save alone
// writes the contact.
class EditContact : public GroupRecordEditor
{
    Q_OBJECT
public:
    explicit EditContact(QWidget *parent = nullptr);
    ~EditContact() override;

    // The spring of a click on the photo; tests turn it off.
    void setAnimates(bool animates) { m_animates = animates; }
    // Where the search finds people; the user's vCard files unless a test sets another.
    void setPersonSource(std::unique_ptr<PersonSource> source);

    // The photo well.
    void imageClick();
    void dropComplete(const QString &path);
    void deleteImageClick();
    // Empties the form and removes the photo.
    void clearAll();

    // The search list.
    void searchAction();
    void getMatchingContacts(const QString &text);
    const std::optional<QList<PersonRecord>> &contactSearch() const { return m_contactSearch; }
    bool hasSelectedRecord() const { return m_hasSelectedRecord; }
    // Copies the first selected result, else the clicked one, into the form.
    void transferContactInfo();
    // Asks for a vCard file and adds it to the picked files; a large one is read on a worker
    // thread behind the progress overlay.
    void importVCardFile();
    // From this size on, reading a file would hold up the window.
    static constexpr qint64 LargeVCardFile = 1 << 20;

    QLineEdit *phoneCtl() const { return m_phoneCtl; }
    QLineEdit *emailCtl() const { return m_emailCtl; }
    QPlainTextEdit *addressCtl() const { return m_addressCtl; }
    AvatarImageView *photoCtl() const { return m_photoCtl; }
    QPushButton *deleteImageButton() const { return m_deleteImageButton; }
    QLineEdit *contactSearchField() const { return m_searchField; }
    QListView *contactsTableView() const { return m_contactsTableView; }
    QPushButton *transferBtn() const { return m_transferBtn; }
    QPushButton *importBtn() const { return m_importBtn; }

signals:
    // A picked file has been read, or refused, and the editor shows the outcome.
    void vCardFileRead();

protected:
    void fillFields(const GroupRecordPtr &record) override;
    void writeFields(Record &record) override;

private:
    QWidget *buildSearchList();
    void showPhoto(const QImage &image);
    void selectionDidChange();
    void showMessage(const QString &text);
    void readLargeVCardFile(const QString &path);

    std::unique_ptr<PersonSource> m_source;
    std::optional<QList<PersonRecord>> m_contactSearch;
    bool m_hasSelectedRecord = false;
    bool m_animates = true;
    int m_clickedRow = -1;

    QLineEdit *m_phoneCtl;
    QLineEdit *m_emailCtl;
    QPlainTextEdit *m_addressCtl;
    AvatarImageView *m_photoCtl;
    QPushButton *m_deleteImageButton;
    QPushButton *m_importBtn;
    QLineEdit *m_searchField;
    QListView *m_contactsTableView;
    QStringListModel *m_results;
    QPushButton *m_transferBtn;
};
