#pragma once

#include "media/DocumentFileHandler.h"
#include "model/UnsavedWrites.h"
#include "widgets/OpenEditor.h"

#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class DocumentFileEdit;
class InventoryItem;
class DragDropImageView;
class ImageBrowserItem;
class ItemCalendarPopover;
class Location;
class ItemDocument;
class MediaBrowserModel;
class MediaSource;
class MediaSourceButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QMimeData;
class QPushButton;
class QSlider;
class QToolButton;
class SegmentedControl;

// The dialog that adds a photo or a document to an item or a location, or edits one: its
// fields, a new file from the open panel, a Pictures folder, the clipboard or a drop, and the
// save that stores the file and thumbnail by the document file scheme. A save that reached
// the disk posts "DocRecordSave" or "LocDocRecordSave" with the dialog as object; the opener
// closes it. Cancel after a failed save puts back what it wrote into the records (a new
// document taken out again) and the document's old files, and posts the same name without
// the dialog. A
// numbered trace of the save can be copied with the log button.
class DocumentDialog : public QWidget, public OpenEditor
{
    Q_OBJECT
public:
    enum class Source { Folder = 0, Photos = 1, IPhoto = 2, PhotoBooth = 3 };
    static constexpr QSizeF ThumbNailDimension{229, 280};
    static constexpr double DefaultZoom = 0.35;

    explicit DocumentDialog(QWidget *parent = nullptr);
    ~DocumentDialog() override;

    // Set by the opener before setValues / setValuesForLocation.
    std::shared_ptr<ItemDocument> documentRecord;
    QUrl fileURL;
    QImage imageSnapshot;
    QString inventoryItemID;
    QString inventoryItemName;
    bool isLocationDocument = false;
    QString locationID;
    QString locationName;

    void setValues();
    void setValuesForLocation();

    void saveClick();
    void cancelClick();
    // A field differs from what the dialog was filled with, or a file or picture was taken.
    bool hasUnsavedChanges() const override;
    void discardChanges() override { cancelClick(); }
    QString editorKind() const override;
    QString recordName() const override;
    void folderClick();
    void photosClick();
    void photoBoothClick();
    // Springs the button of the current source back into its plain look.
    void deselectButton();
    void animateClickSelect(MediaSourceButton *button, const QString &imageName, bool isSelected);
    void logBtnClick();
    void calendarButtonClick();
    void didSelectDate(const QDateTime &date);
    void dropComplete(const QString &path);
    // Takes the clipboard's picture as the pending source; false when it holds none.
    bool readSelectionFromPasteboard(const QMimeData *data);
    void pasteImage();
    void setZoomFactor(int sliderValue);
    // Ends the watching of the media sources; traced like the save.
    void removeAllObservers();
    void imageBrowserSelectionDidChange();

    Source mediaSource() const { return m_mediaSource; }
    MediaSource *sourceFor(Source source) const;
    const QStringList &logArray() const { return m_logArray; }
    bool isReplacingOldFile() const { return m_isReplacingOldFile; }
    bool isMediaLibraryImage() const { return m_isMediaLibraryImage; }
    QString inputImagePathName() const { return m_inputImagePathName; }
    QDateTime documentTSB() const { return m_documentTSB; }
    MediaBrowserModel *browserModel() const { return m_browserModel; }

    static QString trimWhitespace(const QString &text) { return text.trimmed(); }

signals:
    // The selected source's pictures are in the browser.
    void mediaObjectsLoaded();

protected:
    void pressSave() override { saveClick(); }
    bool isSaveRunning() const override { return m_saving; }
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *makeForm();
    QWidget *makeBrowser();
    void fillCommon(bool isEditing, const QString &ownerName);
    void showInWell(const QImage &image);
    void showDate();
    void log(const QString &line) { m_logArray.append(line); }
    void selectSource(Source source);
    void reloadBrowser();
    void showZoom(double zoom);
    void takeFile(const QUrl &url);
    void takeMediaLibraryItem(const ImageBrowserItem &item);
    void takeSnapshot(const QImage &image);
    bool ownerHasDocuments() const;
    // Stores the pending file or picture with its thumbnail; the error text, or nothing.
    [[nodiscard]] std::optional<QString> storePendingSource(ItemDocument &document);
    // Makes the stored document the owner's main one or invoice, as the dialog says.
    void setOwnerReferences(const QString &documentID, bool firstOfOwner);
    [[nodiscard]] std::optional<QString> copyFile(ItemDocument &document, const QString &source);
    [[nodiscard]] std::optional<QString> writeThumbnail(ItemDocument &document, int firstLine);
    void saveStore();
    void finishSave(const std::optional<QString> &error);

    Source m_mediaSource = Source::Photos;
    bool m_initReloadFinished = false;
    bool m_observing = false;
    bool m_saving = false;
    bool m_isReplacingOldFile = false;
    bool m_isMediaLibraryImage = false;
    QImage m_mediaLibraryImage;
    QString m_inputImagePathName;
    std::shared_ptr<InventoryItem> m_parentItem;
    std::shared_ptr<Location> m_parentLocation;
    QDateTime m_documentTSB;
    // What the form showed when it was filled or last saved.
    struct Shown
    {
        QString name;
        QString desc;
        QDateTime date;
        int type = 0;
        bool main = false;
        bool invoice = false;
        bool operator==(const Shown &) const = default;
    };
    Shown shown() const;
    void markFilled();
    Shown m_filledWith;
    UnsavedWrites m_unsaved;
    // The files the save wrote over the document's, shared with a save still running.
    std::shared_ptr<DocumentFileEdit> m_fileEdit;
    bool m_pictureTaken = false;
    QStringList m_logArray;
    DocumentFileHandler m_docHandler;

    QLabel *m_titleLabel;
    QLineEdit *m_tagNameCtl;
    QLineEdit *m_tagDescCtl;
    QLineEdit *m_dateField;
    QToolButton *m_calendarButton;
    SegmentedControl *m_documentTypeCtl;
    QCheckBox *m_mainDocument;
    QCheckBox *m_purchaseInvoice;
    DragDropImageView *m_imageView;
    QLabel *m_dropLabel;
    QLabel *m_errorLabel;
    QPushButton *m_logBtn;
    QPushButton *m_saveButton;
    QPushButton *m_cancelButton;
    MediaSourceButton *m_folderButton;
    MediaSourceButton *m_photosButton;
    MediaSourceButton *m_iPhotoButton;
    MediaSourceButton *m_photoBoothButton;
    QPushButton *m_pasteButton;
    QListView *m_imageBrowserView;
    QSlider *m_zoomSlider;
    MediaBrowserModel *m_browserModel;
    MediaSource *m_photosSource;
    MediaSource *m_photoBoothSource;
    ItemCalendarPopover *m_calendarPopover = nullptr;
};
