#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <memory>
#include <optional>

class QMimeData;
class QPainterPath;
class QTemporaryDir;

// A picture well: shows a picture, takes pictures and files dropped on it, and lets its
// picture be dragged out as a file "test.png". A dropped picture shows at once; a dropped file
// of another kind shows its thumbnail or its icon; then dropComplete() names the file. A well
// that takes drops also takes the keyboard focus: Enter, Space and its context menu choose a
// file, which it takes as a drop of that file.
class DragDropImageView : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal HighlightWidth = 5.0;

    explicit DragDropImageView(QWidget *parent = nullptr);
    ~DragDropImageView() override;

    bool allowDrag() const { return m_allowDrag; }
    void setAllowDrag(bool allow) { m_allowDrag = allow; }
    bool allowDrop() const { return m_allowDrop; }
    void setAllowDrop(bool allow);
    // The title of the file chooser the keyboard opens.
    void setChooseFileTitle(const QString &title) { m_chooseFileTitle = title; }
    // What Enter, Space and the context menu do: choose a file and take it as a drop.
    virtual void chooseFile();
    // Takes the file at `path` as a drop of it.
    void takeFile(const QString &path);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    // True while an acceptable picture drag hovers over the view.
    bool isHighlighted() const { return m_highlighted; }

    // The type that marks drags of this kind of view; our own drags carry this view's mark.
    virtual QString privateDragType() const;
    // What a drag out of the view carries: "test.png" written now into a folder of the view's
    // own, offered by its URL, the picture itself and the view's mark. Null without a picture.
    std::unique_ptr<QMimeData> dragOutMimeData();
    // The picture at half opacity, the size of the view.
    QPixmap dragOutPixmap() const;

signals:
    // The path of the dropped file, or a null string when the drop brought no file.
    void dropComplete(const QString &path);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    void paintHighlight(QPainter &painter) const;
    // The keyboard focus, drawn along the inside of `outline`.
    void paintFocus(QPainter &painter, const QPainterPath &outline) const;
    void setHighlighted(bool highlighted);

private:
    bool isOwnDrag(const QDropEvent *event) const;
    void takeDrop(const QMimeData *mime);
    void startDragOut();

    bool m_allowDrag = true;
    bool m_allowDrop = true;
    bool m_highlighted = false;
    QString m_chooseFileTitle;
    QImage m_image;
    std::optional<QPoint> m_pressPosition;
    // Marks the drags this very view started.
    const QByteArray m_dragMark;
    std::unique_ptr<QTemporaryDir> m_dragFolder;
};
