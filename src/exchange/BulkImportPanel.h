#pragma once

#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <atomic>
#include <memory>

class BulkImportModel;
class GenericSelectionRecord;
class TableView;
class Notification;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Popover;

// The bulk image import: a folder's pictures as rows, each named, matched to an existing item
// or left to make a new one. Files are copied and thumbnails made on a worker thread behind
// the overlay; the records are made on the main thread and saved once. Posts
// "BULKImporterImport" (user info "filesSkipped" and "skippedReasons") after a successful
// import and "BULKImporterClose" on cancel.
class BulkImportPanel : public QWidget
{
    Q_OBJECT
public:
    static inline const QString filesSkippedKey = QStringLiteral("filesSkipped");
    static inline const QString skippedReasonsKey = QStringLiteral("skippedReasons");

    explicit BulkImportPanel(QWidget *parent = nullptr);
    ~BulkImportPanel() override;

    // The records of the item list, with each item's thumbnail.
    static QList<std::shared_ptr<GenericSelectionRecord>> prepareInventoryItemsList();

    void scanFolder(const QString &folder);

    BulkImportModel *model() const { return m_model; }
    TableView *mainTableView() const { return m_mainTableView; }
    QLabel *selectedFolderPath() const { return m_selectedFolderPath; }
    QCheckBox *automaticNamingBtn() const { return m_automaticNamingBtn; }
    QRadioButton *newItemEachBtn() const { return m_newItemEach; }
    QLabel *messageLabel() const { return m_messageLabel; }
    QPushButton *importBtn() const { return m_importBtn; }
    Popover *selectColumnPopover() const;
    Popover *imagePreviewPopover() const;

public slots:
    void selectImportFolderBtnClick();
    void importTYpeChanged();
    void selectInventoryItem(int row);
    void imageViewMouseClicked(int row);
    void importClick();
    void cancelClick();

signals:
    // The import's records are made and its save has ended (successfully or not).
    void importFinished();

private:
    void genericSelect_Selected(const Notification &notification);
    void genericSelect_Closed(const Notification &notification);
    bool isOwnPicker(const Notification &notification) const;
    void dropPicker();
    void dropPreview();
    void showError(const QString &text);

    BulkImportModel *m_model = nullptr;
    TableView *m_mainTableView = nullptr;
    QLabel *m_selectedFolderPath = nullptr;
    QCheckBox *m_automaticNamingBtn = nullptr;
    QLabel *m_namingTypeLabel = nullptr;
    QRadioButton *m_sameName = nullptr;
    QRadioButton *m_newItemEach = nullptr;
    QLabel *m_messageLabel = nullptr;
    QPushButton *m_importBtn = nullptr;
    QPointer<Popover> m_selectColumnPopover;
    QPointer<Popover> m_imagePreviewPopover;
    int m_inventorySelectionRowIndex = -1;
    // The running import's stop request: set by the overlay's Cancel or when the panel goes
    // while files are being copied; the copies are then taken back.
    std::shared_ptr<std::atomic_bool> m_cancel = std::make_shared<std::atomic_bool>(false);
};
