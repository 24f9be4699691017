#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

// The side of the documents tab that shows the selected document: its preview, decoded off
// the main thread at the size shown, the buttons that open, reveal, replace or edit its file,
// and whether it is the owner's main document.
class DocumentPreviewPane : public QWidget
{
    Q_OBJECT
public:
    explicit DocumentPreviewPane(QWidget *parent = nullptr);

    // Starts loading the preview of the file at `path`, or of its thumbnail file `thumbnail`
    // when the file has no picture of its content; previewLoaded() follows. An older load still
    // running is forgotten.
    void loadPreview(const QString &path, const QString &thumbnail = QString());
    // Removes the preview image and forgets any load.
    void clearPreview();
    bool hasPreview() const { return !m_image.isNull(); }
    QImage previewImage() const { return m_image; }

    // The three image buttons, enabled with their normal images or disabled with the
    // inactive ones, and the button of the retake menu.
    void setFileButtonsActive(bool active);

    QLabel *documentPreview() const { return m_documentPreview; }
    QLabel *quickLookLabel() const { return m_quickLookLabel; }
    QPushButton *openButton() const { return m_openButton; }
    QPushButton *revealButton() const { return m_revealButton; }
    QToolButton *docopenExternalButton() const { return m_docopenExternalButton; }
    QToolButton *docRevealInFinderButton() const { return m_docRevealInFinderButton; }
    QToolButton *docImageDeleteButton() const { return m_docImageDeleteButton; }
    QToolButton *docImageEditButton() const { return m_docImageEditButton; }
    QLabel *docImageEditLabel() const { return m_docImageEditLabel; }
    QToolButton *docReplaceFromCameraButton() const { return m_docReplaceFromCameraButton; }
    QToolButton *docReplaceFromFileButton() const { return m_docReplaceFromFileButton; }
    QCheckBox *mainDocumentCeckbox() const { return m_mainDocumentCeckbox; }
    QMenu *retakeDocumentMenu() const { return m_retakeDocumentMenu; }
    QAction *retakeDeleteAction() const { return m_retakeDelete; }
    QAction *retakeFromFileAction() const { return m_retakeFromFile; }
    QAction *retakeFromCameraAction() const { return m_retakeFromCamera; }

signals:
    // The load for `path` has ended; `image` is null when the file has no preview.
    void previewLoaded(const QString &path, const QImage &image);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showImage();
    QSize previewSize() const;

    QImage m_image;
    QString m_loadingPath;
    QFutureWatcher<QImage> m_watcher;

    QLabel *m_documentPreview;
    QLabel *m_quickLookLabel;
    QPushButton *m_openButton;
    QPushButton *m_revealButton;
    QToolButton *m_docopenExternalButton;
    QToolButton *m_docRevealInFinderButton;
    QToolButton *m_docImageDeleteButton;
    QToolButton *m_docImageEditButton;
    QLabel *m_docImageEditLabel;
    QToolButton *m_docReplaceFromCameraButton;
    QToolButton *m_docReplaceFromFileButton;
    QCheckBox *m_mainDocumentCeckbox;
    QToolButton *m_retakeButton = nullptr;
    QMenu *m_retakeDocumentMenu;
    QAction *m_retakeDelete;
    QAction *m_retakeFromFile;
    QAction *m_retakeFromCamera;
};
