#pragma once

#include "widgets/OpenEditor.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class ImageAdjustPanel;
class ImageCanvas;
class ImageEditAskClose;
class ImageEditorAnimator;
class ItemDocument;
class QLabel;
class QPushButton;
class QSlider;
class QTemporaryDir;
class Popover;

// Shows one document's picture large over the screen that opened it, to crop it, turn it by a
// slider, adjust it and save it over the document's file and thumbnail. A screen keeps one
// editor and sets the document before each presentation. The document record is never
// changed; a save posts "DocRecordSave".
class ImageEditor : public QWidget, public OpenEditor
{
    Q_OBJECT
public:
    explicit ImageEditor(QWidget *parent = nullptr);
    ~ImageEditor() override;

    // The editor of `presenter`, made on first use and kept as its child.
    static ImageEditor *editorFor(QWidget *presenter);

    std::shared_ptr<ItemDocument> document() const { return m_document; }
    void setDocument(std::shared_ptr<ItemDocument> document);

    // Presents the editor over `presenter` (shows the picture once the fade-in has ended).
    void presentOver(QWidget *presenter);
    void dismiss();
    bool isPresented() const { return m_presented; }
    ImageEditorAnimator *animator() const;
    // The length of the fades; tests make them instant.
    void setAnimationDuration(int milliseconds) { m_animationDuration = milliseconds; }

    void cropStartAction();
    void cropConfirmAction();
    void cropCancelAction();
    void rotateBtnAction();
    void rotateAction();
    void editPanelAction();
    void closeButtonHandler();
    void saveButtonHandler();
    // Turns the picture by a further 5 degrees.
    void test();

    void showImage();
    void showEmptyImage();
    void resizeImageView();
    void rotateFinalize();

    ImageCanvas *IKV() const { return m_canvas; }
    QLabel *documentTitle() const { return m_documentTitle; }
    QPushButton *closeBtn() const { return m_closeBtn; }
    QPushButton *cropButton() const { return m_cropButton; }
    QPushButton *cropConfirmButton() const { return m_cropConfirmButton; }
    QPushButton *cropCancelButton() const { return m_cropCancelButton; }
    QPushButton *editPanelButton() const { return m_editPanelButton; }
    QPushButton *rotateBtn() const { return m_rotateBtn; }
    QPushButton *saveBtn() const { return m_saveBtn; }
    QSlider *sliderCtl() const { return m_sliderCtl; }
    Popover *askClosePopover() const { return m_askClosePopover.get(); }
    ImageEditAskClose *askCloseDialog() const { return m_askCloseDialog; }
    ImageAdjustPanel *editPanel() const { return m_editPanel.get(); }
    // The folder of the rotation's temporary file; none until a rotation is confirmed.
    QString temporaryFolder() const;

    bool isCropping() const { return m_isCropping; }
    bool isRotating() const { return m_isRotating; }
    bool imageChanged() const { return m_imageChanged; }
    bool editPanelDisplayed() const { return m_editPanelDisplayed; }
    double currentRotationAngle() const { return m_currentRotationAngle; }
    double sliderAngle() const { return m_sliderAngle; }

    // The picture a save would write differs from the document's file: cropped, turned or
    // adjusted. Opening the Adjust panel alone is no change, as a slider moved back is none.
    bool hasUnsavedChanges() const override;
    // Closes without saving, as the close question's OK does.
    void discardChanges() override;
    QString editorKind() const override;
    QString recordName() const override;

protected:
    void pressSave() override { saveButtonHandler(); }
    bool isSaveRunning() const override { return m_saving; }
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildControls();
    void imageDidChange();
    void turnCanvas();
    void undoRotation();
    void setCropControlsVisible(bool visible, bool withSlider);
    void showEditPanel();
    void closeEditPanel();
    void closeConfirmed();
    void finishClose();
    // `madeThumbnail`: the thumbnail this save made for a document that had none.
    void saveFinished(const std::optional<QString> &error, const QString &madeThumbnail);
    void saveFailed(const QString &informativeText, const QString &details);
    void closeAfterSave();

    std::shared_ptr<ItemDocument> m_document;
    ImageCanvas *m_canvas = nullptr;
    QLabel *m_documentTitle = nullptr;
    QPushButton *m_closeBtn = nullptr;
    QPushButton *m_cropButton = nullptr;
    QPushButton *m_cropConfirmButton = nullptr;
    QPushButton *m_cropCancelButton = nullptr;
    QPushButton *m_editPanelButton = nullptr;
    QPushButton *m_rotateBtn = nullptr;
    QPushButton *m_saveBtn = nullptr;
    QSlider *m_sliderCtl = nullptr;
    std::unique_ptr<Popover> m_askClosePopover;
    ImageEditAskClose *m_askCloseDialog = nullptr;
    std::unique_ptr<ImageAdjustPanel> m_editPanel;
    std::unique_ptr<QTemporaryDir> m_temporaryFolder;
    QPointer<ImageEditorAnimator> m_animator;
    int m_animationDuration;

    bool m_presented = false;
    bool m_editPanelDisplayed = false;
    bool m_isCropping = false;
    bool m_isRotating = false;
    bool m_imageChanged = false;
    bool m_saving = false;
    // The picture as loaded from the document's file, to tell a new one (a crop, a confirmed
    // turn) from it; a crop taken back gives the loaded one back.
    qint64 m_loadedImage = 0;
    // A save wrote the files but failed after: the file no longer holds what was loaded.
    bool m_filesWrittenUnsaved = false;
    double m_currentRotationAngle = 0.0;
    double m_sliderAngle = 0.0;
    // The part of the total angle already in the canvas's picture (after a confirmed rotation
    // or a crop): the canvas turns its picture by the rest only.
    double m_appliedAngle = 0.0;
};
