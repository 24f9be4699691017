#pragma once

#include "model/Tag.h"
#include "widgets/TokenFieldGeometry.h"
#include "widgets/TokenFieldListener.h"
#include "widgets/WeakListener.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

class QCompleter;
class QLineEdit;
class QStringListModel;
class TokenCell;

// The tag field: the tag names of an item as coloured rounded tokens, followed by a line in
// which new tokens are typed. The owner hands it the tag records (categoryTags) from which it
// takes each token's colour; the colours come from the store's tag colour table. Typed text
// becomes tokens at a comma, a line break, Return or the end of editing; the owner (the
// delegate) offers completions and decides which typed tokens are added.
class TokenField : public QWidget
{
    Q_OBJECT
public:
    using TagList = QList<std::shared_ptr<Tag>>;

    explicit TokenField(QWidget *parent = nullptr);
    ~TokenField() override;

    // The tokens shown: the tag names.
    QStringList objectValue() const { return m_tokens; }
    void setObjectValue(const QStringList &tokens);
    TagList categoryTags() const { return m_categoryTags; }
    void setCategoryTags(const TagList &tags);
    // The name of the token last clicked, drawn bold with a heavier border.
    QString selectedCellName() const { return m_selectedCellName; }
    void setSelectedCellName(const QString &name);

    template <typename T> void setListener(T *delegate) { m_delegate.reset(delegate); }
    TokenFieldListener *delegate() const { return m_delegate.get(); }

    // A field that only shows its tokens: no typing, clicks still select and report.
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);

    // The cell that draws a token: the delegate's, or one in the colours of the first tag of
    // categoryTags of that name (white when there is none).
    std::unique_ptr<TokenCell> tokenFieldCell(const QString &representedObject);
    // A click on the token at `index`: selects it (or extends the selection), makes it the
    // selectedCellName, ends editing and tells the delegate.
    void clickedOnToken(int index, bool extendSelection = false);
    // Turns the text being typed into tokens; always succeeds.
    bool endEditing();

    QList<TokenFieldGeometry::TokenRange> selectedRanges() const;
    void setSelectedRange(const TokenFieldGeometry::TokenRange &range);
    // The line in which tokens are typed, and its completion list.
    QLineEdit *fieldEditor() const { return m_editor; }
    QCompleter *completer() const { return m_completer; }
    // Where the token at `index` is drawn, in field coordinates.
    QRectF tokenFrame(int index) const;

    // Draws `names` as one line of tokens in `rect`, for rows of lists; tokens that do not
    // fit are left out.
    static void drawTokens(QPainter *painter, const QRectF &rect, const QStringList &names,
                           const TagList &tags);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    // The user added or removed tokens.
    void objectValueChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static std::unique_ptr<TokenCell> colouredCell(const QString &name, const TagList &tags,
                                                   bool selected);
    bool handleEditorKey(QKeyEvent *event);
    void editorTextEdited(const QString &text);
    void pasteIntoEditor();
    // Hands typed tokens to the delegate and inserts what it accepts; true when any was.
    bool addTypedTokens(const QStringList &typed);
    void removeSelectedTokens();
    void showCompletions(const QString &text);
    TokenFieldGeometry::FlowLayout layoutForWidth(qreal width) const;
    qreal lineHeight() const;
    void relayout();

    QStringList m_tokens;
    TagList m_categoryTags;
    QString m_selectedCellName;
    WeakListener<TokenFieldListener> m_delegate;
    bool m_editable = true;
    TokenFieldGeometry::TokenRange m_selection;
    TokenFieldGeometry::FlowLayout m_layout;
    QList<QSizeF> m_tokenSizes;
    QLineEdit *m_editor;
    QCompleter *m_completer;
    QStringListModel *m_completionModel;
};
