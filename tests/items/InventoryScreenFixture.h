/*
 * Lets a test build a real item screen, act on it and read the result back as plain values. A test
 * fills the store with addItem and sets user defaults first, then calls openScreen, because the
 * screen takes its starting state from both. After that, choose, tick, selectRows and
 * clickFirstToken change the state, while rowNames, storeNames, selectedRows and checkedSortEntry
 * report it. The user defaults and the currency outlast a single test, so the first are emptied on
 * both sides of it and the second is put back at its end.
 */
#pragma once

// The item screen on a store of a few items, with the locale pinned and the user defaults of
// the screen emptied before each test.
#include "items/InventoryListModel.h"
#include "items/InventoryScreen.h"
#include "items/ItemFilterBox.h"
#include "model/Store.h"
#include "platform/LocaleProvider.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/StoreFixture.h"
#include "widgets/Popover.h"
#include "widgets/RecordSelectionPopover.h"
#include "widgets/SegmentedControl.h"
#include "widgets/TableView.h"
#include "widgets/TokenField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTest>

#include <functional>
#include <memory>

class InventoryScreenTest : public StoreFixture
{
protected:
    // Pins the locale before any set-up or test body runs, so that texts such as "$5" and "1/2/20"
    // come out the same on every machine.
    InventoryScreenTest()
        : m_locale(QLocale(QStringLiteral("en_US")), QStringLiteral("USD")),
          m_scopedLocale(m_locale)
    {
    }

    void SetUp() override
    {
        // The base set-up has to come first, since the next lines already work on store().
        StoreFixture::SetUp();
        // Read before setUpCurrencies replaces it, so that TearDown can hand the old code back.
        m_previousCurrency = store().localCurrencyCode;
        store().setUpCurrencies(QStringLiteral("USD"));
        clearDefaults();
    }

    void TearDown() override
    {
        // The screen goes before the keys are removed, so anything it stores while it still exists
        // is emptied too.
        screen.reset();
        clearDefaults();
        store().setUpCurrencies(m_previousCurrency);
    }

    // A key the screen newly stores must be added to this list, or its value carries over into
    // later tests. The strings have to match the screen's own spelling letter by letter, as
    // "socumentsSortOrderKey" shows.
    static void clearDefaults()
    {
        static const char *const keys[] = {"sortInventoryBy",
                                           "sortDocumentBy",
                                           "sortJournalBy",
                                           "sortInsuranceBy",
                                           "sortClaimBy",
                                           "sortEventBy",
                                           "sortLoanBy",
                                           "showAllAssetsOnMap",
                                           "isTagRelationship_AND",
                                           "showArchived",
                                           "filterLocationID",
                                           "filterRoomID",
                                           "filterCollectionID",
                                           "filterTagID",
                                           "InventoryViewController_journalSortOrderKey",
                                           "InventoryViewController_loansSortOrderKey",
                                           "InventoryViewController_insuranceSortOrderKey",
                                           "InventoryViewController_claimSortOrderKey",
                                           "InventoryViewController_eventsSortOrderKey",
                                           "InventoryViewController_socumentsSortOrderKey",
                                           "InventoryViewController_itemsSortOrderKey",
                                           "InventoryViewController_journalSearchAllKey",
                                           "InventoryViewController_insuranceSearchAllKey",
                                           "InventoryViewController_claimSearchAllKey",
                                           "InventoryViewController_eventsSearchAllKey",
                                           "InventoryViewController_loansSearchAllKey",
                                           "InventoryViewController_loansHideReturnedKey"};
        for (const char *key : keys)
            defaults().removeObjectForKey(QLatin1String(key));
    }

    static UserDefaults &defaults() { return UserDefaults::standard(); }

    // The callback runs after the insertion, on the item the store returned, and nothing here
    // tells an open screen of the change. Call this before openScreen, so that the list is built
    // from finished items.
    static std::shared_ptr<InventoryItem>
    addItem(const QString &name, const std::function<void(InventoryItem &)> &setUp = {})
    {
        auto item = store().insertNewItem(name, QString());
        if (setUp)
            setUp(*item);
        return item;
    }

    // Makes the screen as the shell does and shows it.
    void openScreen()
    {
        screen = std::make_unique<InventoryScreen>();
        screen->resize(1100, 700);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        QCoreApplication::processEvents();
    }

    // Shows the screen again, which rebuilds the filter box from the stored filters.
    void reshow()
    {
        screen->hide();
        screen->show();
        QCoreApplication::processEvents();
    }

    // Reads through screen, which is null until openScreen has run; the other helpers that use
    // screen need the same.
    ItemFilterBox *box() const { return screen->filterBox(); }

    // Asks the list model, so the names come in shown order with the search and filters applied.
    QStringList rowNames() const
    {
        QStringList names;
        const InventoryListModel *list = screen->listModel();
        for (int row = 0; row < list->rowCount(); ++row)
            names.append(list->itemAt(row)->Name);
        return names;
    }

    // Reads the store's own array, unfiltered, to show whether a sort moved the records themselves
    // and not just the rows.
    static QStringList storeNames()
    {
        QStringList names;
        for (const auto &item : listOrEmpty(model().items))
            names.append(item->Name);
        return names;
    }

    // Returns the index of the one checked entry, -1 when none is checked and -2 when several are.
    // With entries 1 and 4 both checked, the loop notes 1 and returns -2 on reaching 4, so a
    // comparison with a real index fails.
    int checkedSortEntry() const
    {
        const QList<QAction *> entries = screen->inventorySortMenu()->actions();
        int checked = -1;
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i)->isChecked()) {
                if (checked >= 0)
                    return -2;
                checked = i;
            }
        }
        return checked;
    }

    // Picks an entry of a pop-up as the user does.
    static void choose(QComboBox *popup, const QString &title)
    {
        const int index = popup->findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        // Qt keeps the activated signal for choices made by the user and does not send it from
        // setCurrentIndex, so the next line emits it by hand.
        popup->setCurrentIndex(index);
        emit popup->activated(index);
    }

    // Index 0 exists even with no tag chosen, because the field then shows its prompt as a token.
    void clickFirstToken()
    {
        TokenField *tokens = box()->filterTokenField();
        QTest::mouseClick(tokens, Qt::LeftButton, {}, tokens->tokenFrame(0).center().toPoint());
    }

    // The click toggles the picker, so call this while it is closed. Returns null when no popover
    // is shown or its content is of another type.
    RecordSelectionPopover *openTagPicker()
    {
        clickFirstToken();
        Popover *picker = screen->selectionTagsPopover();
        if (!picker || !picker->isShown())
            return nullptr;
        return qobject_cast<RecordSelectionPopover *>(picker->contentWidget());
    }

    // Calls the check box handler directly, with the row of the first record of that name. An
    // unknown name fails the test but lets it run on.
    static void tick(RecordSelectionPopover *picker, const QString &name, bool on = true)
    {
        for (int row = 0; row < picker->model()->rowCount(); ++row) {
            if (picker->model()->recordAt(row)->name == name) {
                picker->selectionCheckBoxHandler(row, on);
                return;
            }
        }
        ADD_FAILURE() << "no tag " << name.toStdString();
    }

    // Replaces the selection, so an empty list of rows leaves nothing selected. Rows count the
    // shown list, not the store's array.
    void selectRows(const QList<int> &rows)
    {
        QItemSelectionModel *selection = screen->tableViewA()->selectionModel();
        selection->clearSelection();
        for (const int row : rows)
            selection->select(screen->listModel()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Qt promises no order for the selected rows, so they are sorted before a test compares them.
    QList<int> selectedRows() const
    {
        QList<int> rows;
        const QModelIndexList selected = screen->tableViewA()->selectionModel()->selectedRows();
        for (const QModelIndex &index : selected)
            rows.append(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Must stay above m_scopedLocale: members are constructed in this order and destroyed in
    // reverse, so the provider exists before the scope built from it and outlasts it.
    FakeLocaleProvider m_locale;
    ScopedLocaleProvider m_scopedLocale;
    QString m_previousCurrency;
    std::unique_ptr<InventoryScreen> screen;
};
