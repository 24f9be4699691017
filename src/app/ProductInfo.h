#pragma once

#include <QString>

// Where the maker can be reached. The user guide is installed with the program (UserManual).
namespace ProductInfo {

inline QString supportAddress()
{
    return QStringLiteral("support@pellwick.example");
}

// The short text offered for sharing: the product's hashtag and the maker's handle. There is
// no product page to name.
inline QString shareText()
{
    return QStringLiteral("#Stowbook @pellwick");
}

} // namespace ProductInfo
