#pragma once

#include "media/DocumentFileHandler.h"
#include "model/ItemDocument.h"
#include "records/RecordEditor.h"

#include <QImage>
#include <QUrl>

#include <memory>

class DocumentFileEdit;
class DragDropImageView;
class SegmentedControl;

// The editor of one item document: name, description, type and date, and a new file for it
// from a file, a picture or a drop on its image well. In add mode it makes a new document for
// the owner. Files are stored by the document file scheme; a save that is written posts
// "DocRecordSave" with the editor as object and leaves the editor open for its opener to close.
class DocumentEditor : public RecordEditor
{
    Q_OBJECT
public:
    static constexpr QSizeF ThumbNailDimension{229, 280};

    explicit DocumentEditor(QWidget *parent = nullptr);

    std::shared_ptr<ItemDocument> documentRecord() const { return m_documentRecord; }
    void setDocumentRecord(const std::shared_ptr<ItemDocument> &record)
    {
        m_documentRecord = record;
    }
    QUrl fileURL() const { return m_fileURL; }
    void setFileURL(const QUrl &url) { m_fileURL = url; }
    QImage imageSnapshot() const { return m_imageSnapshot; }
    void setImageSnapshot(const QImage &image) { m_imageSnapshot = image; }

    void setValues();
    void saveButtonClick() override;
    void calendarBtnClick();
    void didSelectDate(const QDateTime &date);
    void dropComplete(const QString &path);

    QDateTime documentTSB() const { return m_documentTSB; }
    QString inputImagePathName() const { return m_inputImagePathName; }
    bool isReplacingOldFile() const { return m_isReplacingOldFile; }
    const DocumentFileHandler &docHandler() const { return m_docHandler; }

    QLineEdit *tagNameCtl() const { return m_tagNameCtl; }
    MultiLineField *tagDescCtl() const { return m_tagDescCtl; }
    QLineEdit *dateField() const { return m_dateField; }
    QToolButton *calendarButton() const { return m_calendarButton; }
    DragDropImageView *imageView() const { return m_imageView; }
    QLabel *dropLabel() const { return m_dropLabel; }
    SegmentedControl *documentTypeCtl() const { return m_documentTypeCtl; }

protected:
    // A failed save given up: the document's old files come back with its fields, but for a
    // file another editor put under one of the edit's names since, which stays named.
    std::function<void()> giveUpFiles() override;

private:
    void showInWell(const QImage &image);
    void showDate();
    // Stores the chosen file or picture; the error text, or nothing.
    [[nodiscard]] std::optional<QString> storeFiles(ItemDocument &document);

    std::shared_ptr<ItemDocument> m_documentRecord;
    QUrl m_fileURL;
    QImage m_imageSnapshot;
    QDateTime m_documentTSB;
    // The type segment setValues() showed: Save keeps the stored type while it is shown.
    int m_shownType = -1;
    QString m_inputImagePathName;
    bool m_isReplacingOldFile = false;
    DocumentFileHandler m_docHandler;
    // The files Save wrote over the document's, shared with a save still running.
    std::shared_ptr<DocumentFileEdit> m_fileEdit;

    QLineEdit *m_tagNameCtl;
    MultiLineField *m_tagDescCtl;
    QLineEdit *m_dateField;
    QToolButton *m_calendarButton = nullptr;
    DragDropImageView *m_imageView;
    QLabel *m_dropLabel;
    SegmentedControl *m_documentTypeCtl;
    ItemCalendarPopover *m_calendarPopover = nullptr;
};
