/*
 * Builds the RecordClass that pairs Claim's members with their text keys and field kinds, and
 * offers a copy typed as Claim.
 */
#include "model/Claim.h"

using namespace RecordFields;

const RecordClass &Claim::staticClass()
{
    // Never deleted, so the reference stays valid even while other statics are destroyed at exit.
    static const RecordClass &cls = *new RecordClass(
        "KSP_Claim", []() -> std::shared_ptr<Record> { return std::make_shared<Claim>(); },
        {
            field<&Claim::ID, FieldKind::Identifier>("ID"),
            field<&Claim::itemID, FieldKind::Identifier>("item_id"),
            field<&Claim::title, FieldKind::Text>("title"),
            field<&Claim::desc, FieldKind::Text>("desc"),
            field<&Claim::policyNo, FieldKind::Text>("policy_no"),
            field<&Claim::date, FieldKind::Date>("date"),
            field<&Claim::claimAmount, FieldKind::Amount>("claim_amount"),
            field<&Claim::paidAmount, FieldKind::Amount>("paid_amount"),
        });
    return cls;
}
std::shared_ptr<Claim> Claim::deepCopy() const
{
    // The cast is unchecked and relies on clone() returning a Claim.
    return std::static_pointer_cast<Claim>(clone());
}
