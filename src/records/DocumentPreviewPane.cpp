/*
 * Shows a picture of a document's file above the buttons that act on it. loadPreview() empties the
 * pane, notes the path in m_loadingPath and decodes on a worker thread; the watcher's finished
 * handler then takes the result on the widget's thread, shows it and emits previewLoaded. An empty
 * m_loadingPath means that no result is wanted, which is how clearPreview() drops a load still
 * running. m_image keeps the picture as loaded, so a resize can draw it again without another
 * load.
 */
#include "records/DocumentPreviewPane.h"

#include "media/FilePreview.h"
#include "model/DocumentFiles.h"
#include "widgets/ImageCatalog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

constexpr QSize kMinimumPreview(150, 210);
constexpr int kPaneWidth = 250;

// Sets no icon: setFileButtonsActive() does that, as the icon depends on the state. With no text
// on the button, the tool tip also serves as its accessible name.
QToolButton *imageButton(QWidget *parent, const QString &objectName, const QString &toolTip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setAutoRaise(true);
    button->setIconSize(QSize(23, 23));
    return button;
}

QToolButton *textButton(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

// Builds the controls, lays them out and connects the watcher before any load can start. The
// widgets have the pane as parent, which deletes them with itself.
DocumentPreviewPane::DocumentPreviewPane(QWidget *parent)
    : QWidget(parent), m_documentPreview(new QLabel(this)),
      m_quickLookLabel(new QLabel(tr("No preview"), this)),
      m_openButton(new QPushButton(tr("Open"), this)),
      m_revealButton(new QPushButton(tr("Show in Folder"), this)),
      m_docopenExternalButton(imageButton(this, QStringLiteral("docopenExternalButton"),
                                          tr("Open with its application"))),
      m_docRevealInFinderButton(
          imageButton(this, QStringLiteral("docRevealInFinderButton"), tr("Show in its folder"))),
      m_docImageDeleteButton(imageButton(this, QStringLiteral("docImageDeleteButton"),
                                         tr("Delete the file of this document"))),
      m_docImageEditButton(
          textButton(this, QStringLiteral("docImageEditButton"), tr("Edit Image ..."))),
      m_docImageEditLabel(new QLabel(tr("Crop or rotate the picture"), this)),
      m_docReplaceFromCameraButton(textButton(this, QStringLiteral("docReplaceFromCameraButton"),
                                              tr("Replace from Camera ..."))),
      m_docReplaceFromFileButton(textButton(this, QStringLiteral("docReplaceFromFileButton"),
                                            tr("Replace from File ..."))),
      m_mainDocumentCeckbox(new QCheckBox(tr("Main document"), this)),
      m_retakeDocumentMenu(new QMenu(this))
{
    setObjectName(QStringLiteral("documentPreviewPane"));
    // The same width whichever controls the document shows.
    setFixedWidth(kPaneWidth);
    m_documentPreview->setObjectName(QStringLiteral("documentPreview"));
    m_documentPreview->setAlignment(Qt::AlignCenter);
    // An explicit minimum also lets the layout make the label smaller than the pixmap in it.
    // Without it a tall picture would keep the pane from shrinking again.
    m_documentPreview->setMinimumSize(kMinimumPreview);
    m_documentPreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_quickLookLabel->setObjectName(QStringLiteral("quickLookLabel"));
    m_quickLookLabel->setAlignment(Qt::AlignCenter);
    m_quickLookLabel->setForegroundRole(QPalette::PlaceholderText);
    m_openButton->setObjectName(QStringLiteral("openButton"));
    m_revealButton->setObjectName(QStringLiteral("revealButton"));
    m_docImageEditLabel->setObjectName(QStringLiteral("docImageEditLabel"));
    m_docImageEditLabel->setForegroundRole(QPalette::PlaceholderText);
    // The pane is narrow: the hint takes a second line rather than lose its end.
    m_docImageEditLabel->setWordWrap(true);
    m_mainDocumentCeckbox->setObjectName(QStringLiteral("mainDocumentCeckbox"));
    // It shows the owner's choice, made in the document dialog; clicking it changes nothing.
    m_mainDocumentCeckbox->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_mainDocumentCeckbox->setFocusPolicy(Qt::NoFocus);

    m_retakeDocumentMenu->setObjectName(QStringLiteral("retakeDocumentMenu"));
    m_retakeDelete = m_retakeDocumentMenu->addAction(tr("Delete the File ..."));
    m_retakeFromFile = m_retakeDocumentMenu->addAction(tr("Replace from File ..."));
    m_retakeFromCamera = m_retakeDocumentMenu->addAction(tr("Replace from Camera ..."));
    m_retakeButton = textButton(this, QStringLiteral("retakeButton"), tr("File"));
    m_retakeButton->setMenu(m_retakeDocumentMenu);
    // The button has no action of its own; a click opens the menu at once.
    m_retakeButton->setPopupMode(QToolButton::InstantPopup);

    auto *preview = new QGridLayout;
    // Both labels share one grid cell, so the "No preview" text lies over the picture area instead
    // of taking space below it.
    preview->addWidget(m_documentPreview, 0, 0);
    preview->addWidget(m_quickLookLabel, 0, 0);

    auto *imageButtons = new QHBoxLayout;
    imageButtons->addStretch();
    imageButtons->addWidget(m_docopenExternalButton);
    imageButtons->addWidget(m_docRevealInFinderButton);
    imageButtons->addWidget(m_docImageDeleteButton);
    imageButtons->addWidget(m_retakeButton);
    imageButtons->addStretch();

    auto *openRow = new QHBoxLayout;
    openRow->addWidget(m_openButton);
    openRow->addWidget(m_revealButton);

    auto *editRow = new QHBoxLayout;
    editRow->addWidget(m_docImageEditButton);
    editRow->addWidget(m_docImageEditLabel, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    // The stretch of 1 gives spare height to the preview, while the rows of buttons keep theirs.
    layout->addLayout(preview, 1);
    layout->addLayout(imageButtons);
    layout->addLayout(openRow);
    layout->addLayout(editRow);
    layout->addWidget(m_docReplaceFromFileButton);
    layout->addWidget(m_docReplaceFromCameraButton);
    layout->addWidget(m_mainDocumentCeckbox);

    connect(&m_watcher, &QFutureWatcher<QImage>::finished, this, [this] {
        const QString path = m_loadingPath;
        // The preview was cleared while the file was being decoded, so the result is dropped.
        if (path.isEmpty())
            return;
        // Cleared before the signal goes out. A slot of previewLoaded may call loadPreview()
        // again, and clearing afterwards would wipe the new path and lose that load.
        m_loadingPath.clear();
        QImage image = m_watcher.result();
        // A file without a picture of its content shows its type's icon; a missing one, or one
        // outside the documents folder, nothing.
        if (image.isNull() && DocumentFiles::isDocumentFile(path) && QFileInfo::exists(path))
            image = FilePreview::icon(path, previewSize());
        m_image = image;
        showImage();
        emit previewLoaded(path, image);
    });
    // Start disabled, as no file is shown yet; this also gives the buttons their first icons.
    setFileButtonsActive(false);
}

// The larger value is taken for width and height separately: a label of 180 by 200 gives 180 by
// 210. A label not laid out yet thus still asks for a usable picture.
QSize DocumentPreviewPane::previewSize() const
{
    return m_documentPreview->contentsRect().size().expandedTo(kMinimumPreview);
}

// Tries the file itself first and the stored thumbnail only if that gives no picture. An earlier
// load is not stopped, but the watcher follows the new one from here on.
void DocumentPreviewPane::loadPreview(const QString &path, const QString &thumbnail)
{
    clearPreview();
    m_loadingPath = path;
    const QSize size = previewSize();
    // The worker gets copies of the paths and a size measured beforehand, so it never touches the
    // pane. It returns a QImage, which may be made off the GUI thread; the QPixmap is made in
    // showImage().
    m_watcher.setFuture(QtConcurrent::run([path, thumbnail, size] {
        const QImage image = FilePreview::thumbnail(path, FileOrigin::Record, size);
        if (!image.isNull() || thumbnail.isEmpty())
            return image;
        return FilePreview::decodeImage(thumbnail, FileOrigin::Record, size);
    }));
}

void DocumentPreviewPane::clearPreview()
{
    m_loadingPath.clear();
    m_image = QImage();
    showImage();
}

void DocumentPreviewPane::showImage()
{
    if (m_image.isNull()) {
        m_documentPreview->clear();
        return;
    }
    // Scales from m_image each time, not from the pixmap shown, so repeated resizing does not blur
    // the picture. In a box of 234 by 300, a picture of 400 by 200 becomes 234 by 117, and one of
    // 100 by 100 stays as it is.
    const QPixmap pixmap = QPixmap::fromImage(m_image);
    const QSize box = m_documentPreview->contentsRect().size();
    // Shown at most at its own size.
    m_documentPreview->setPixmap(
        pixmap.width() > box.width() || pixmap.height() > box.height()
            ? pixmap.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : pixmap);
}

void DocumentPreviewPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showImage();
}

// Switches the buttons that need an existing file. The replace buttons are left alone, so they
// stay usable for a document without one.
void DocumentPreviewPane::setFileButtonsActive(bool active)
{
    const struct
    {
        QToolButton *button;
        const char *image;
    } buttons[] = {{m_docRevealInFinderButton, "RevealInFinder"},
                   {m_docopenExternalButton, "Eye"},
                   {m_docImageDeleteButton, "DocDelete2"}};
    m_retakeButton->setEnabled(active);
    for (const auto &b : buttons) {
        // The icon name is the base plus a letter for the state: "EyeN" when active, "EyeA" when
        // not. The retake button shows text and needs no such change.
        b.button->setEnabled(active);
        b.button->setIcon(
            ImageCatalog::icon(QLatin1String(b.image) + QLatin1String(active ? "N" : "A")));
    }
}
