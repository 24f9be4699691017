#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

class ImageAdjustPanel;
class ImageCanvas;
class ItemDocument;

// A document's picture in a window of its own, with the Adjust panel on it.
class ImageEditorWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ImageEditorWindow(QWidget *parent = nullptr);
    ~ImageEditorWindow() override;

    ImageCanvas *IKV() const { return m_canvas; }
    ImageAdjustPanel *panel() const { return m_panel.get(); }

    std::shared_ptr<ItemDocument> documentRecord;
    QString inventoryItemID;
    QString inventoryItemName;
    QUrl fileURL;
    QImage imageSnapshot;

    // Shows the file of `documentRecord`, replacing the picture shown before.
    void setValues();
    // Opens the one Adjust panel at (10, 10) on the canvas.
    void editPanel();
    // Closes the panel and the window.
    void closeAction();

private:
    ImageCanvas *m_canvas;
    std::unique_ptr<ImageAdjustPanel> m_panel;
};
