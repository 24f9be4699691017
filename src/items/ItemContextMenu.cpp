/*
 * Builds one popup menu whose actions report themselves as a Command through a single signal, and
 * greys entries out by the number of selected items. The constructor adds the actions in a fixed
 * order and keeps pointers to the last two. menuWillOpen reaches the others by position, so the
 * order of the add calls and the positions used there must change together.
 */
#include "items/ItemContextMenu.h"

#include <QMenu>
#include <QWidget>

ItemContextMenu::ItemContextMenu(QWidget *parent) : QObject(parent), m_menu(new QMenu(parent))
{
    m_menu->setObjectName(QStringLiteral("inventiryItemsContextMenu"));
    struct Entry
    {
        const char *title;
        Command command;
    };
    // The command is copied into the lambda, because the Entry passed in is gone by the time an
    // action is triggered. QT_TR_NOOP only marks the titles for translation; the lookup happens
    // here.
    const auto add = [this](const Entry &entry) {
        QAction *action = m_menu->addAction(tr(entry.title));
        connect(action, &QAction::triggered, this,
                [this, command = entry.command] { emit triggered(command); });
        return action;
    };
    add({QT_TR_NOOP("Edit ..."), Command::Edit});
    add({QT_TR_NOOP("Delete"), Command::Delete});
    add({QT_TR_NOOP("Duplicate"), Command::Duplicate});
    m_menu->addSeparator();
    add({QT_TR_NOOP("Assign Location ..."), Command::AssignLocation});
    m_menu->addSeparator();
    const Entry assignments[] = {
        {QT_TR_NOOP("Assign Room ..."), Command::AssignRoom},
        {QT_TR_NOOP("Assign Collection ..."), Command::AssignCollection},
        {QT_TR_NOOP("Assign Heir ..."), Command::AssignHeir},
        {QT_TR_NOOP("Add to Packing List ..."), Command::AssignPackingList},
        {QT_TR_NOOP("Assign Tags ..."), Command::AssignTags},
        {QT_TR_NOOP("Clear Tags"), Command::ClearTags},
        {QT_TR_NOOP("Set Purchase Date ..."), Command::PurchaseDate},
        {QT_TR_NOOP("Set Create Date ..."), Command::CreateDate},
    };
    for (const Entry &entry : assignments)
        add(entry);
    m_menu->addSeparator();
    m_moveDocuments =
        add({QT_TR_NOOP("Move Documents to Another Item ..."), Command::MoveDocuments});
    m_valueLog = add({QT_TR_NOOP("Value Log ..."), Command::ValueLog});
}

void ItemContextMenu::menuWillOpen(qsizetype selectedCount)
{
    const QList<QAction *> entries = m_menu->actions();
    // Separators are actions too and take up a position, which is why Assign Location is 4 and not
    // 3. A position past the end is skipped.
    const auto enable = [&entries](int position, bool on) {
        if (position < entries.size())
            entries.at(position)->setEnabled(on);
    };
    enable(0, selectedCount == 1);
    enable(2, selectedCount == 1);
    m_moveDocuments->setEnabled(selectedCount == 1);
    m_valueLog->setEnabled(selectedCount == 1);
    enable(1, selectedCount >= 1);
    enable(4, selectedCount >= 1);
    for (int position = 6; position <= 13; ++position)
        enable(position, selectedCount >= 1);
}
