/*
 * Reads live widgets and reports what they show, as lists of strings a test can print. Each check
 * starts from shownWidgets, which keeps to one window or one popover, so a popover laid into a
 * window has to be passed as its own root. EnglishTexts is filled once from the translation
 * catalogue and then asked about single texts. Both the catalogue's texts and the shown ones go
 * through withoutMnemonic, so that they compare equal whatever their shortcut marks. Nothing is
 * cached between calls, so a check sees the widgets as they stand when it runs.
 */
#pragma once

// Walks the shown widgets of a window as a user or a screen reader meets them: their texts,
// the controls that have none, and the texts that do not fit.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTextDocument>
#include <QXmlStreamReader>

#include "StowbookTestPaths.h"

namespace InterfaceWalker {

inline QString withoutMnemonic(QString text)
{
    // A doubled ampersand is Qt's way to show a real one, so it is parked as \x01 while the single
    // marks are removed: "Save && &Quit" becomes "Save & Quit". Removing first would lose both
    // kinds.
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.trimmed();
}

// The English source texts of the catalogue whose German differs: shown in a German
// interface, they were not translated. Texts with arguments match as patterns.
class EnglishTexts
{
public:
    // A catalogue that cannot be opened leaves every set empty, and match would then find nothing
    // at all. Callers have to check isEmpty first, or a walk passes without having compared
    // anything.
    EnglishTexts()
    {
        QFile file(QStringLiteral(STOWBOOK_CATALOGUE));
        if (!file.open(QIODevice::ReadOnly))
            return;
        QXmlStreamReader xml(&file);
        // Kept across loop turns, because a translation element is paired with the source element
        // read last before it.
        QString source;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            // Child elements are allowed inside a translation and their text is joined. By default
            // the reader would raise an error on them, which ends the loop and drops the rest of
            // the catalogue.
            if (xml.name() == QLatin1String("source"))
                source = withoutMnemonic(xml.readElementText());
            else if (xml.name() == QLatin1String("translation"))
                add(source,
                    withoutMnemonic(xml.readElementText(QXmlStreamReader::IncludeChildElements)));
        }
    }

    bool isEmpty() const { return m_exact.isEmpty(); }

    // The source text `shown` is, or a null string.
    QString match(const QString &shown) const
    {
        const QString text = withoutMnemonic(shown);
        // German wins over English: a word that is the translation of one entry is accepted even
        // where it is also the source text of another.
        if (text.isEmpty() || m_german.contains(text))
            return QString();
        if (m_exact.contains(text))
            return text;
        // Patterns are tried in catalogue order and the first hit is returned, as the source with
        // its placeholders and not as the text shown.
        for (const auto &[source, pattern] : m_patterns) {
            if (pattern.match(text).hasMatch())
                return source;
        }
        return QString();
    }

private:
    void add(const QString &source, const QString &german)
    {
        // Recorded before the early returns below, so that a word spelled alike in both languages
        // still counts as German in match.
        m_german.insert(german);
        // Single words shared by both languages, and texts too short to tell, say nothing.
        if (source == german || source.size() < 3 ||
            !source.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}"))))
            return;
        if (!source.contains(QLatin1Char('%'))) {
            m_exact.insert(source);
            return;
        }
        // Covers %1, %L1 and %n. "%1 of %2 items" splits into "", " of " and " items"; these hold
        // nine characters once joined and trimmed, so the text is kept and matches like "^.* of .*
        // items$". "%1 of %2" has only "of" left and is dropped.
        static const QRegularExpression argument(QStringLiteral("%L?(?:\\d|n)"));
        QStringList parts = source.split(argument);
        // A pattern with less than a word of its own matches anything.
        if (parts.join(QString()).trimmed().size() < 6)
            return;
        // Escaped piece by piece before joining, so that dots and brackets in the text stay
        // literal and only the inserted ".*" is a wildcard.
        for (QString &part : parts)
            part = QRegularExpression::escape(part);
        const QString pattern = parts.join(QLatin1String(".*"));
        // The anchors demand that the whole text fits, and the dot option lets an argument contain
        // line breaks.
        m_patterns.append(
            {source, QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$'),
                                        QRegularExpression::DotMatchesEverythingOption)});
    }

    QSet<QString> m_exact;
    // Holds the translations of skipped sources too.
    QSet<QString> m_german;
    QList<std::pair<QString, QRegularExpression>> m_patterns;
};

// The window or in-window popover a widget is shown in.
inline const QWidget *shownIn(const QWidget *widget)
{
    // The nearest boundary wins: a widget in a popover laid into the window yields the popover,
    // not the window. The class is compared by name, so the popover's header is not needed here.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->isWindow() || w->inherits("PopoverWindow"))
            return w;
    }
    return nullptr;
}

// Builds the path from the inside out and stops at the first window, giving for example
// "MainWindow/toolbar/addButton". An object without a name appears under its class name.
inline QString describe(const QWidget *widget)
{
    QString path;
    for (const QObject *object = widget; object; object = object->parent()) {
        const QString name = object->objectName().isEmpty()
                                 ? QLatin1String(object->metaObject()->className())
                                 : object->objectName();
        path = path.isEmpty() ? name : name + QLatin1Char('/') + path;
        if (object->isWidgetType() && static_cast<const QWidget *>(object)->isWindow())
            break;
    }
    return path;
}

// The widgets of `root` shown now in the same window or popover as `root`.
inline QList<QWidget *> shownWidgets(QWidget *root)
{
    QList<QWidget *> shown;
    // findChildren goes through all levels but leaves out the root, which is added in front.
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        // isVisible is also true for a widget that is covered or scrolled out of view, so such
        // texts are still examined.
        if (widget->isVisible() && shownIn(widget) == shownIn(root))
            shown.append(widget);
    }
    return shown;
}

inline QString plain(const QLabel *label)
{
    // The markup is stripped because it is not what the user reads. A label set to plain text
    // shows its tags literally, so they stay.
    if (Qt::mightBeRichText(label->text()) && label->textFormat() != Qt::PlainText) {
        QTextDocument document;
        document.setHtml(label->text());
        return document.toPlainText();
    }
    return label->text();
}

// Every text `root` shows to the eye, with the widget that shows it.
inline QList<std::pair<QString, const QWidget *>> shownTexts(QWidget *root)
{
    QList<std::pair<QString, const QWidget *>> texts;
    const auto add = [&texts](const QString &text, const QWidget *widget) {
        if (!text.trimmed().isEmpty())
            texts.append({text, widget});
    };
    for (QWidget *widget : shownWidgets(root)) {
        add(widget->toolTip(), widget);
        if (widget->isWindow())
            add(widget->windowTitle(), widget);
        if (auto *label = qobject_cast<QLabel *>(widget))
            add(plain(label), widget);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(button->text(), widget);
        else if (auto *box = qobject_cast<QGroupBox *>(widget))
            add(box->title(), widget);
        else if (auto *field = qobject_cast<QLineEdit *>(widget))
            add(field->placeholderText(), widget);
        else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            // All entries count, not just the current one, since opening the list shows them.
            for (int index = 0; index < combo->count(); ++index)
                add(combo->itemText(index), widget);
        } else if (auto *bar = qobject_cast<QTabBar *>(widget)) {
            for (int index = 0; index < bar->count(); ++index) {
                add(bar->tabText(index), widget);
                add(bar->tabToolTip(index), widget);
            }
        } else if (auto *header = qobject_cast<QHeaderView *>(widget)) {
            if (const QAbstractItemModel *model = header->model()) {
                const int count = header->orientation() == Qt::Horizontal ? model->columnCount()
                                                                          : model->rowCount();
                // The limit bounds the work for row headers of long lists; sections from the 51st
                // on are not read.
                for (int section = 0; section < count && section < 50; ++section) {
                    if (!header->isSectionHidden(section))
                        add(model->headerData(section, header->orientation()).toString(), widget);
                }
            }
        }
        for (QAction *action : widget->actions()) {
            add(action->text(), widget);
            // Without a tooltip of its own an action returns one derived from its text, which
            // would list the same text twice.
            add(action->toolTip() == withoutMnemonic(action->text()) ? QString()
                                                                     : action->toolTip(),
                widget);
        }
    }
    return texts;
}

// The texts cut short: a label or button narrower than its text, a tab bar that scrolls.
inline QStringList clippedTexts(QWidget *root)
{
    QStringList clipped;
    for (QWidget *widget : shownWidgets(root)) {
        QString text;
        int needed = 0;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            // A wrapping label can break its text over more lines, so its width alone says nothing
            // about clipping.
            if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            text = plain(label);
            needed = label->minimumSizeHint().width();
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            if (button->text().isEmpty())
                continue;
            text = button->text();
            needed = button->minimumSizeHint().width();
        } else if (auto *bar = qobject_cast<QTabBar *>(widget)) {
            // Scroll arrows hide tabs; elided titles cut them.
            if (bar->count() == 0)
                continue;
            text = bar->tabText(bar->count() - 1);
            // The size hint is the width that all tabs need side by side. The last title stands
            // for the bar in the report.
            needed = bar->sizeHint().width();
        } else {
            continue;
        }
        // One pixel of slack: with 100 needed, a width of 99 passes and 98 is reported as "98 <
        // 100".
        if (widget->width() + 1 < needed)
            clipped.append(QStringLiteral("%1 \"%2\": %3 < %4")
                               .arg(describe(widget), text)
                               .arg(widget->width())
                               .arg(needed));
    }
    return clipped;
}

// The menus that offer one choice twice.
inline QStringList repeatedChoices(QWidget *root)
{
    QStringList repeated;
    for (QWidget *widget : shownWidgets(root)) {
        auto *combo = qobject_cast<QComboBox *>(widget);
        if (!combo)
            continue;
        QSet<QString> seen;
        for (int index = 0; index < combo->count(); ++index) {
            const QString text = combo->itemText(index).trimmed();
            // Blank entries and those starting with a dash may recur. A choice listed three times
            // is reported twice, once for each repeat.
            if (!text.isEmpty() && !text.startsWith(QLatin1Char('-')) && seen.contains(text))
                repeated.append(QStringLiteral("%1 \"%2\"").arg(describe(widget), text));
            seen.insert(text);
        }
    }
    return repeated;
}

} // namespace InterfaceWalker
