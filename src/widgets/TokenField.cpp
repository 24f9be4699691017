/*
 * A widget that shows a list of strings as coloured rounded tokens and turns text typed behind
 * them into more tokens. The field paints the frame and tokens itself; a frameless line edit takes
 * the typing, its keys and focus changes pass through eventFilter, and its edits reach
 * editorTextEdited. Typed, pasted and completed text ends up in addTypedTokens, where the delegate
 * may change or refuse it. Painting and hit testing read m_layout, so a change to the tokens,
 * their cells or the width has to be followed by relayout(). User changes emit objectValueChanged;
 * setObjectValue does not.
 */
#include "widgets/TokenField.h"

#include "model/Store.h"
#include "widgets/TokenCell.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStringListModel>
#include <QStyleOptionFrame>
#include <QtMath>

using namespace TokenFieldGeometry;

namespace {

// A Windows line break yields an extra empty piece ("a\r\nb" splits into "a", "" and "b"), which
// cleanTokens later drops.
const QRegularExpression &tokenSeparators()
{
    static const QRegularExpression separators(QStringLiteral("[,\\n\\r]"));
    return separators;
}

// An unknown key gives an invalid colour, not black: TokenCell then skips the fill or border and
// draws the title in black.
QColor tagColor(const QString &key)
{
    const auto &colors = Store::shared().tagColors;
    const auto it = colors.constFind(key);
    if (it == colors.constEnd())
        return QColor();
    return QColor::fromRgbF(it->red, it->green, it->blue, 1.0);
}

// Trims each piece and drops blank ones, keeping order and duplicates: " red ", "" and "red"
// become "red", "red".
QStringList cleanTokens(const QStringList &tokens)
{
    QStringList clean;
    for (const QString &token : tokens) {
        const QString trimmed = token.trimmed();
        if (!trimmed.isEmpty())
            clean.append(trimmed);
    }
    return clean;
}

} // namespace

TokenField::TokenField(QWidget *parent)
    : QWidget(parent), m_editor(new QLineEdit(this)), m_completer(new QCompleter(this)),
      m_completionModel(new QStringListModel(this))
{
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the field goes on to the line edit, so keys arrive there and are seen through
    // the event filter installed below.
    setFocusProxy(m_editor);

    m_editor->setObjectName(QStringLiteral("tokenFieldEditor"));
    m_editor->setFrame(false);
    QPalette editorPalette = m_editor->palette();
    // The line edit has neither frame nor background, so the panel that paintEvent draws shows as
    // one box around tokens and editor.
    editorPalette.setColor(QPalette::Base, Qt::transparent);
    m_editor->setPalette(editorPalette);
    m_editor->installEventFilter(this);
    connect(m_editor, &QLineEdit::textEdited, this, &TokenField::editorTextEdited);

    m_completer->setModel(m_completionModel);
    // The completer is attached with setWidget, not QLineEdit::setCompleter, so the popup opens
    // when showCompletions asks for it. It is unfiltered because the delegate has already chosen
    // the matches.
    m_completer->setWidget(m_editor);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    connect(m_completer, qOverload<const QString &>(&QCompleter::activated), this,
            [this](const QString &completion) {
                // The completion replaces the typed part and takes the same path as typed text, so
                // the delegate is still asked and a comma in it would split it.
                m_editor->setText(completion);
                endEditing();
            });
    relayout();
}

TokenField::~TokenField() = default;

// Drops the selection, since its positions refer to the old list. Text still being typed and the
// selectedCellName stay.
void TokenField::setObjectValue(const QStringList &tokens)
{
    m_tokens = tokens;
    m_selection = TokenRange();
    relayout();
}

void TokenField::setCategoryTags(const TagList &tags)
{
    m_categoryTags = tags;
    relayout();
}

// The named token turns bold and therefore wider, so a repaint alone would not do: the tokens have
// to be measured and placed again.
void TokenField::setSelectedCellName(const QString &name)
{
    m_selectedCellName = name;
    relayout();
}

// Besides hiding the editor this takes the field out of the focus chain, and relayout() then stops
// reserving room for the typing line.
void TokenField::setEditable(bool editable)
{
    m_editable = editable;
    m_editor->setVisible(editable);
    setFocusProxy(editable ? m_editor : nullptr);
    setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    relayout();
}

// Called both to measure tokens in relayout() and to draw them in paintEvent, so a delegate's cell
// for a name should have the same size each time. A null cell from the delegate falls back to the
// coloured one.
std::unique_ptr<TokenCell> TokenField::tokenFieldCell(const QString &representedObject)
{
    if (TokenFieldListener *delegate = m_delegate.get()) {
        if (auto cell = delegate->attachmentCellForRepresentedObject(this, representedObject))
            return cell;
    }
    const bool selected = !m_selectedCellName.isEmpty() && m_selectedCellName == representedObject;
    return colouredCell(representedObject, m_categoryTags, selected);
}

std::unique_ptr<TokenCell> TokenField::colouredCell(const QString &name, const TagList &tags,
                                                    bool selected)
{
    auto cell = std::make_unique<TokenCell>(name);
    cell->setBaselineOffset(2.0);
    cell->setTextFont(TokenCell::tokenFont(selected));
    cell->setFillColor(tagColor(QStringLiteral("WHITE")));
    cell->setStrokeColor(tagColor(QStringLiteral("WHITE_LINE")));
    cell->setTextColor(tagColor(QStringLiteral("WHITE_TEXT")));
    cell->setStrokeWeight(1.0);
    cell->setSelectable(true);
    // The first tag of that name wins. Its colour string K is the key for the fill, with K_TEXT
    // and K_LINE for title and border. A name without a tag keeps the white set and the thin
    // border even when selected.
    for (const auto &tag : tags) {
        if (!tag || tag->name != name)
            continue;
        const QString key = tag->hexColorString.toString();
        cell->setFillColor(tagColor(key));
        cell->setTextColor(tagColor(QStringLiteral("%1_TEXT").arg(key)));
        cell->setStrokeColor(tagColor(QStringLiteral("%1_LINE").arg(key)));
        // TokenCell clips the border to its outline, so half of this width shows: 1.5 for the
        // selected token, 0.5 otherwise.
        cell->setStrokeWeight(selected ? 3.0 : 1.0);
        break;
    }
    return cell;
}

void TokenField::clickedOnToken(int index, bool extendSelection)
{
    if (index < 0 || index >= m_tokens.size())
        return;
    TokenRange range{index, 1};
    // Extending takes the span from the old selection to the clicked token and never shrinks it:
    // with tokens 2 to 5 selected, a click on 3 leaves {2, 4}, and a click on 0 gives {0, 6}.
    if (extendSelection && m_selection.length > 0) {
        const qint64 first = qMin<qint64>(m_selection.location, index);
        const qint64 last = qMax<qint64>(m_selection.location + m_selection.length - 1, index);
        range = TokenRange{first, last - first + 1};
    }
    m_selection = range;
    m_selectedCellName = m_tokens.at(index);
    endEditing();
    // Ending the edit may have added tokens before the clicked one's position is read again.
    m_selection = range;
    relayout();
    if (TokenFieldListener *delegate = m_delegate.get())
        delegate->didClickOnToken(this);
}

// The editor is emptied before the tokens are added, so a listener that calls back into endEditing
// finds no text to add twice. Text the delegate refuses is therefore gone, as is text of blanks
// alone.
bool TokenField::endEditing()
{
    const QString pending = m_editor->text();
    m_completer->popup()->hide();
    if (!pending.trimmed().isEmpty()) {
        m_editor->clear();
        addTypedTokens(pending.split(tokenSeparators()));
    } else {
        m_editor->clear();
    }
    relayout();
    return true;
}

QList<TokenRange> TokenField::selectedRanges() const
{
    if (m_selection.length <= 0)
        return {};
    return {m_selection};
}

// Clamps the range to the tokens: of five, {3, 9} becomes {3, 2} and {7, 1} becomes {5, 0}, which
// selects nothing. A negative location moves to 0 with the length unchanged, so {-2, 3} gives {0,
// 3}.
void TokenField::setSelectedRange(const TokenRange &range)
{
    const qint64 count = m_tokens.size();
    const qint64 first = qBound<qint64>(0, range.location, count);
    m_selection = TokenRange{first, qBound<qint64>(0, range.length, count - first)};
    update();
}

// An index out of range gives an empty rectangle.
QRectF TokenField::tokenFrame(int index) const
{
    return m_layout.tokenFrames.value(index);
}

// New tokens go to the end, and that position is what the delegate is told. Its answer is cleaned
// again, as it may hold names that were not typed. Duplicates are not filtered here. The signal
// comes last, when list, selection and layout agree.
bool TokenField::addTypedTokens(const QStringList &typed)
{
    const QStringList tokens = cleanTokens(typed);
    if (tokens.isEmpty())
        return false;
    const int index = int(m_tokens.size());
    QStringList accepted = tokens;
    if (TokenFieldListener *delegate = m_delegate.get())
        accepted = cleanTokens(delegate->shouldAddObjects(this, tokens, index));
    if (accepted.isEmpty())
        return false;
    m_tokens.append(accepted);
    m_selection = TokenRange();
    relayout();
    emit objectValueChanged();
    return true;
}

// The selection must lie within m_tokens, because QList::remove does not clamp its range.
void TokenField::removeSelectedTokens()
{
    if (m_selection.length <= 0)
        return;
    m_tokens.remove(m_selection.location, m_selection.length);
    m_selection = TokenRange();
    relayout();
    emit objectValueChanged();
}

// Runs on the user's edits; setText and clear do not emit textEdited, so the calls below do not
// come back here. Typing "red,bl" adds "red" and leaves "bl" in the editor.
void TokenField::editorTextEdited(const QString &text)
{
    if (!text.contains(tokenSeparators())) {
        m_selection = TokenRange();
        showCompletions(text);
        update();
        return;
    }
    // Every piece before the last separator is a finished token; the rest is still typed.
    QStringList pieces = text.split(tokenSeparators());
    const QString rest = pieces.takeLast();
    m_editor->setText(rest);
    m_completer->popup()->hide();
    addTypedTokens(pieces);
}

// Unlike typing, a pasted list leaves nothing in the editor: the text on either side of the cursor
// joins the first and last piece. Pasting "x,y" between "ab" and "cd" gives "abx" and "ycd".
void TokenField::pasteIntoEditor()
{
    const QString pasted = QApplication::clipboard()->text();
    if (!pasted.contains(tokenSeparators())) {
        m_editor->insert(pasted);
        editorTextEdited(m_editor->text());
        return;
    }
    // A pasted list becomes tokens at once, each piece of it.
    const QString before = m_editor->text().left(m_editor->cursorPosition());
    const QString after = m_editor->text().mid(m_editor->cursorPosition());
    m_editor->clear();
    m_completer->popup()->hide();
    addTypedTokens((before + pasted + after).split(tokenSeparators()));
}

// Without a delegate, or with blank text, the list is empty and the popup closes.
void TokenField::showCompletions(const QString &text)
{
    TokenFieldListener *delegate = m_delegate.get();
    QStringList completions;
    int selectedIndex = -1;
    if (delegate && !text.trimmed().isEmpty())
        completions = delegate->completionsForSubstring(this, text.trimmed(), int(m_tokens.size()),
                                                        &selectedIndex);
    m_completionModel->setStringList(completions);
    if (completions.isEmpty()) {
        m_completer->popup()->hide();
        return;
    }
    m_completer->complete();
    // Nothing is preselected unless the owner asks: Return keeps what was typed.
    const QModelIndex current = selectedIndex >= 0 && selectedIndex < completions.size()
                                    ? m_completer->completionModel()->index(selectedIndex, 0)
                                    : QModelIndex();
    // The index comes from the completer's own completionModel(), the model the popup shows, since
    // a view accepts indexes of its own model. An invalid one leaves no row current.
    m_completer->popup()->setCurrentIndex(current);
}

// Returns true when the key is used up here; false lets the line edit handle it.
bool TokenField::handleEditorKey(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteIntoEditor();
        return true;
    }
    const bool editorEmpty = m_editor->text().isEmpty();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With nothing typed, Return is passed on and not swallowed by the field.
        if (editorEmpty)
            return false;
        endEditing();
        return true;
    case Qt::Key_Backspace:
        // Selected tokens go before any typed character. With no selection and an empty editor,
        // Backspace removes the last token: of three, {2, 1} is selected and removed.
        if (m_selection.length > 0) {
            removeSelectedTokens();
            return true;
        }
        if (editorEmpty && !m_tokens.isEmpty()) {
            m_selection = TokenRange{m_tokens.size() - 1, 1};
            removeSelectedTokens();
            return true;
        }
        return false;
    case Qt::Key_Delete:
        if (m_selection.length > 0) {
            removeSelectedTokens();
            return true;
        }
        return false;
    default:
        break;
    }
    // Select All means the tokens only while the editor is empty; otherwise the line edit selects
    // its text.
    if (event->matches(QKeySequence::SelectAll) && editorEmpty && !m_tokens.isEmpty()) {
        setSelectedRange(TokenRange{0, m_tokens.size()});
        return true;
    }
    // A key that produces text drops the token selection and still reaches the editor. Keys
    // without text, such as the arrows, keep it.
    if (!event->text().isEmpty() && m_selection.length > 0) {
        m_selection = TokenRange();
        update();
    }
    return false;
}

bool TokenField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return handleEditorKey(static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // Typed text becomes tokens when editing ends, but not when the completion
            // list opens.
            if (event->type() == QEvent::FocusOut &&
                static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason &&
                !m_completer->popup()->isVisible())
                endEditing();
            // paintEvent draws the focus state of the editor on the field's own frame, so the
            // field must repaint when the editor gains or loses focus.
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TokenField::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The hit test uses the layout the user clicked on, before clickedOnToken ends the edit and
    // may lay the tokens out anew.
    const int index = tokenIndexAt(m_layout, event->position());
    if (m_editable)
        m_editor->setFocus(Qt::MouseFocusReason);
    if (index >= 0) {
        clickedOnToken(index, event->modifiers() & Qt::ShiftModifier);
    } else if (m_selection.length > 0) {
        m_selection = TokenRange();
        update();
    }
    event->accept();
}

void TokenField::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// The sample text does not matter, as the cell height comes from the font. With a token 16 high
// and an editor 22 high, the line is max(20, 22) = 22.
qreal TokenField::lineHeight() const
{
    const qreal tokenHeight = TokenCell(QStringLiteral("Xg")).cellSize().height();
    const qreal editorHeight = m_editable ? m_editor->sizeHint().height() : 0;
    return qMax(tokenHeight + 4, editorHeight);
}

// Uses the sizes measured by the last relayout() and leaves m_layout alone, so heightForWidth can
// try out any width.
FlowLayout TokenField::layoutForWidth(qreal width) const
{
    FlowMetrics metrics;
    metrics.width = width;
    metrics.lineHeight = lineHeight();
    metrics.editorMinimumWidth = m_editable ? 60 : 0;
    return flowLayout(m_tokenSizes, metrics);
}

void TokenField::relayout()
{
    m_tokenSizes.clear();
    for (const QString &token : std::as_const(m_tokens))
        m_tokenSizes.append(tokenFieldCell(token)->cellSize());
    const qreal oldHeight = m_layout.height;
    m_layout = layoutForWidth(width());
    m_editor->setGeometry(m_layout.editorFrame.toAlignedRect());
    // qFuzzyCompare is relative and unreliable near zero, hence the added 1. The parent layout is
    // told only when the height changed, which spares it a new pass for every resize.
    if (!qFuzzyCompare(oldHeight + 1, m_layout.height + 1))
        updateGeometry();
    update();
}

QSize TokenField::sizeHint() const
{
    // The preferred width stays 200, but the height is that of the present width: a field 500 wide
    // asks for the height its tokens need at 500, one 120 wide for that at 200.
    const int width = qMax(this->width(), 200);
    return QSize(200, heightForWidth(width));
}

QSize TokenField::minimumSizeHint() const
{
    return QSize(80, qCeil(lineHeight() + 6));
}

int TokenField::heightForWidth(int width) const
{
    return qCeil(layoutForWidth(width).height);
}

void TokenField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_editable) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = rect();
        frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
        frame.midLineWidth = 0;
        frame.state |= QStyle::State_Sunken;
        if (m_editor->hasFocus())
            frame.state |= QStyle::State_HasFocus;
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    }
    const QList<TokenRange> ranges = selectedRanges();
    QColor highlight = palette().color(QPalette::Highlight);
    highlight.setAlpha(70);
    // Both lengths bound the loop, so a token without a frame is left undrawn.
    for (int i = 0; i < m_tokens.size() && i < m_layout.tokenFrames.size(); ++i) {
        const QRectF frame = m_layout.tokenFrames.at(i);
        const bool selected = m_selection.length > 0 && i >= m_selection.location &&
                              i < m_selection.location + m_selection.length;
        if (selected)
            painter.fillRect(frame.adjusted(-1.5, -1.5, 1.5, 1.5), highlight);
        // The ranges let the cell draw square ends next to selected neighbours. The highlight is
        // painted first and shows as a rim 1.5 wide around the token.
        tokenFieldCell(m_tokens.at(i))->drawWithFrame(&painter, frame, i, ranges);
    }
}

void TokenField::drawTokens(QPainter *painter, const QRectF &rect, const QStringList &names,
                            const TagList &tags)
{
    qreal x = rect.left();
    for (const QString &name : names) {
        const auto cell = colouredCell(name, tags, false);
        const QSizeF size = cell->cellSize();
        // Stops at the first token that does not fit, even if a later one would. In a width of
        // 100, tokens of 40 and 50 are drawn at 0 and 43; a third of 30 would start at 96 and ends
        // the row.
        if (x + size.width() > rect.right())
            break;
        const QRectF frame(x, rect.top() + (rect.height() - size.height()) / 2, size.width(),
                           size.height());
        cell->drawWithFrame(painter, frame);
        x += size.width() + 3;
    }
}
