/*
 * Opens an item editor in a real popover, anchored to a button in a shown window, so that tests
 * can type and click in it. Setup shows the window and starts logging chosen notifications, a test
 * then calls the opener, and teardown drops the popover before the base fixture goes. The record
 * is handed to the editor ahead of showing, because the will-show block fills the form from it.
 */
#pragma once

// The item editor opened as its openers open it: in a popover over a window, filled by the
// popover's will-show block.
#include "ItemEditorTestSupport.h"
#include "items/ItemEditor.h"
#include "items/ItemEditorForm.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "widgets/Popover.h"
#include "widgets/TokenField.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <memory>

class EditorWindowFixture : public ItemEditorFixture
{
protected:
    struct Posted
    {
        QString name;
        // Identity of the object posted with the notification, for comparing and not for
        // dereferencing.
        const void *object;
    };

    void SetUp() override
    {
        ItemEditorFixture::SetUp();
        m_host.resize(1100, 900);
        m_anchor = new QPushButton(QStringLiteral("Add"), &m_host);
        m_anchor->setGeometry(500, 820, 80, 30);
        m_host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
        NotificationCenter::defaultCenter().addObserver(
            &m_observer, NotificationName(), [this](const Notification &n) {
                // The registration passes a default-constructed name, so the handler does the
                // filtering; one log keeps the three names in posting order.
                static const QStringList watched{"NewInventoryRecordSave", "dataReFetched",
                                                 "AssetCategorySave"};
                if (watched.contains(n.name()))
                    m_posted.append(Posted{n.name(), n.objectIdentity()});
            });
    }

    void TearDown() override
    {
        // Goes first, while the base fixture's state still exists for the editor inside.
        m_popover.reset();
        ItemEditorFixture::TearDown();
    }

    // Makes a new editor in a new popover and shows it, as the item screen does.
    ItemEditor *open(const std::shared_ptr<InventoryItem> &item, bool secondaryEdit = false)
    {
        auto *editor = new ItemEditor;
        m_popover = std::make_unique<Popover>(editor);
        m_popover->setCanBecomeKey(true);
        m_popover->setBehavior(ClosesWhenTold);
        m_popover->setAnimates(false);
        m_popover->setWillShowBlock([secondaryEdit](Popover *popover) {
            auto *content = static_cast<ItemEditor *>(popover->contentWidget());
            content->setSecondaryEdit(secondaryEdit);
            content->setValues();
        });
        // Must come before the show below, whose block calls setValues().
        editor->setAssetRecord(item);
        m_popover->showRelativeToRect(m_anchor->rect(), m_anchor, TopEdge);
        return editor;
    }

    QStringList postedNames() const
    {
        QStringList names;
        for (const Posted &posted : m_posted)
            names.append(posted.name);
        return names;
    }

    template <typename Field> static void typeInto(Field *field, const QString &text)
    {
        // With the old text selected, the first key typed replaces it.
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    QMainWindow m_host;
    QPushButton *m_anchor = nullptr;
    std::unique_ptr<Popover> m_popover;
    QObject m_observer;
    QList<Posted> m_posted;
};
