// The item's web page link hands only web addresses to the desktop.
#include "InventoryScreenFixture.h"

#include "items/ItemWebAddress.h"
#include "support/RecordingUrlOpener.h"
#include "widgets/AlertPopover.h"

#include <QLabel>

TEST(ItemWebAddress, OpensOnlyWebAddresses)
{
    // Opening and refusing are separate columns because blank text does neither: nothing is opened
    // and there is no error to show.
    const struct
    {
        const char *stored;
        const char *opened; // null: nothing is opened
        bool refused;       // the user is told why
    } cases[] = {
        {"http://example.com/house", "http://example.com/house", false},
        {"  HTTPS://example.com/a?b=c  ", "https://example.com/a?b=c", false},
        {"example.com/listing/12", "http://example.com/listing/12", false},
        {"localhost:8080/page", "http://localhost:8080/page", false},
        {"www.example.com/http-guide", "http://www.example.com/http-guide", false},
        {"file:///etc/passwd", nullptr, true},
        {"smb://server/share", nullptr, true},
        {"javascript:alert(1)", nullptr, true},
        {"JavaScript:alert('http')", nullptr, true},
        {"ftp://example.com/file", nullptr, true},
        {"http://", nullptr, true},
        {"", nullptr, false},
        {"   ", nullptr, false},
    };
    for (const auto &c : cases) {
        const ItemWebAddress address = ItemWebAddress::fromStored(QString::fromUtf8(c.stored));
        if (c.opened)
            EXPECT_EQ(address.url, QUrl(QString::fromUtf8(c.opened))) << c.stored;
        else
            EXPECT_FALSE(address.url.isValid()) << c.stored;
        EXPECT_EQ(!address.error.isEmpty(), c.refused) << c.stored;
    }
}

using ItemWebPageCommand = InventoryScreenTest;

TEST_F(ItemWebPageCommand, RefusedAddressIsExplainedAndNotOpened)
{
    // Takes the addresses that would go to the desktop and keeps them in a list, so the test can
    // check what was opened and what was not.
    RecordingUrlOpener opener;
    addItem("House", [](InventoryItem &i) { i.zillowURL = "file:///home/ann/.ssh/id_rsa"; });
    addItem("Flat", [](InventoryItem &i) { i.zillowURL = " example.com/flat "; });
    openScreen();

    // Looked up by name, since the list's order need not be the order in which the items were
    // added.
    selectRows({int(rowNames().indexOf("House"))});
    screen->openInSafariHandler();
    EXPECT_TRUE(opener.opened.isEmpty());
    Popover *alert = screen->simpleAlert();
    QTRY_VERIFY(alert->isShown());
    auto *content = qobject_cast<AlertPopover *>(alert->contentWidget());
    EXPECT_TRUE(content->alertCtl()->text().startsWith("Only web addresses"));

    selectRows({int(rowNames().indexOf("Flat"))});
    screen->openInSafariHandler();
    // The list holds this one address, so the refused file address never reached the opener. The
    // stored text had spaces and no scheme.
    EXPECT_EQ(opener.opened, (QList<QUrl>{QUrl("http://example.com/flat")}));

    // A desktop without a browser is told of.
    alert->close();
    // Waits until the first alert is gone. Otherwise the check below could pass on the old alert.
    QTRY_VERIFY(!alert->isShown());
    // Makes the opener turn the address down. The flat is still selected, so the same command now
    // ends in a message.
    opener.accepts = false;
    screen->openInSafariHandler();
    QTRY_VERIFY(alert->isShown());
    EXPECT_EQ(qobject_cast<AlertPopover *>(alert->contentWidget())->alertCtl()->text(),
              "No web browser could be opened for the address http://example.com/flat.");
}
