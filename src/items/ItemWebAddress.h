#pragma once

#include <QString>
#include <QUrl>

// The address an item's web page link may hand to the desktop: only http and https. Local
// files, shares and script addresses typed or restored into the field are refused, so that
// "Open" never runs or opens something on the user's machine.
struct ItemWebAddress
{
    QUrl url;      // valid when the address may be opened
    QString error; // why not, for the user; empty when there is nothing to open

    // A bare host ("example.com/page") becomes an http address.
    [[nodiscard]] static ItemWebAddress fromStored(const QString &stored);
};
