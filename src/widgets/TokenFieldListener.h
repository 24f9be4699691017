#pragma once

#include "widgets/TokenCell.h"

#include <QString>
#include <QStringList>

#include <memory>

class TokenField;

// What the owner of a token field may answer. Every method is optional: the defaults are
// what the field does when its owner does not answer.
class TokenFieldListener
{
public:
    virtual ~TokenFieldListener() = default;

    // A cell of the owner's own for a token; null lets the field make its coloured cell.
    virtual std::unique_ptr<TokenCell>
    attachmentCellForRepresentedObject(TokenField *field, const QString &representedObject)
    {
        Q_UNUSED(field)
        Q_UNUSED(representedObject)
        return nullptr;
    }
    // A token was clicked; the field's selectedCellName names it.
    virtual void didClickOnToken(TokenField *field) { Q_UNUSED(field) }
    // The texts offered for the text being typed as the token at `tokenIndex`; the owner may
    // move `selectedIndex` to the entry to preselect (-1 for none).
    virtual QStringList completionsForSubstring(TokenField *field, const QString &substring,
                                                int tokenIndex, int *selectedIndex)
    {
        Q_UNUSED(field)
        Q_UNUSED(substring)
        Q_UNUSED(tokenIndex)
        Q_UNUSED(selectedIndex)
        return {};
    }
    // The tokens to insert at `index` for the tokens the user typed or pasted.
    virtual QStringList shouldAddObjects(TokenField *field, const QStringList &tokens, int index)
    {
        Q_UNUSED(field)
        Q_UNUSED(index)
        return tokens;
    }
};
