#pragma once

#include <QString>

// Where the maker and the product can be reached.
namespace ProductInfo {

inline QString supportAddress()
{
    return QStringLiteral("support@pellwick.example");
}

// The maker's web address as the about panel shows it.
inline QString makerWebAddress()
{
    return QStringLiteral("www.pellwick.example");
}

inline QString productPage()
{
    return QStringLiteral("https://www.pellwick.example/stowbook/");
}

inline QString manualAddress()
{
    return QStringLiteral("https://www.pellwick.example/stowbook/StowbookManual.pdf");
}

// The short text offered for sharing: the product's hashtag, the maker's handle and the page.
inline QString shareText()
{
    return QStringLiteral("#Stowbook @pellwick ") + productPage();
}

} // namespace ProductInfo
