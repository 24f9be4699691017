/*
 * Lays out the canvas above an Adjust and a Close button and connects both to the methods below.
 * setValues() shows the picture of whatever documentRecord holds at that moment, so the record has
 * to be set first. The panel is created on first use, then kept and pointed at the canvas on each
 * opening.
 */
#include "media/ImageEditorWindow.h"

#include "media/ImageAdjustPanel.h"
#include "media/ImageCanvas.h"
#include "model/CheckedDocumentFile.h"
#include "model/ItemDocument.h"
#include "platform/CheckedSourceFile.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ImageEditorWindow::ImageEditorWindow(QWidget *parent) : QWidget(parent), m_canvas(new ImageCanvas)
{
    auto adjust = new QPushButton(tr("Adjust"));
    auto close = new QPushButton(tr("Close"));
    auto buttons = new QHBoxLayout;
    buttons->addWidget(adjust);
    buttons->addStretch();
    buttons->addWidget(close);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(m_canvas, 1);
    layout->addLayout(buttons);
    connect(adjust, &QPushButton::clicked, this, &ImageEditorWindow::editPanel);
    connect(close, &QPushButton::clicked, this, &ImageEditorWindow::closeAction);
}

// Defined here, where ImageAdjustPanel is a complete type, because the unique_ptr has to delete
// it; the header only declares the class.
ImageEditorWindow::~ImageEditorWindow() = default;

void ImageEditorWindow::setValues()
{
    // a file without a picture leaves the canvas blank, which is the answer
    (void)m_canvas->setImageWithURL(
        documentRecord ? CheckedDocumentFile::open(documentRecord->path.toString()) : std::nullopt);
}

void ImageEditorWindow::editPanel()
{
    if (!m_panel)
        m_panel = std::make_unique<ImageAdjustPanel>(this);
    m_panel->move(10, 10);
    m_panel->setDataSource(m_canvas);
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
}

void ImageEditorWindow::closeAction()
{
    if (m_panel)
        m_panel->close();
    // window() is the top-level widget, which may be an ancestor of this one.
    window()->close();
}
