#include "model/KSP_Claim.h"

using namespace RecordFields;

const RecordClass &KSP_Claim::staticClass()
{
    static const RecordClass &cls = *new RecordClass(
        "KSP_Claim", []() -> std::shared_ptr<Record> { return std::make_shared<KSP_Claim>(); },
        {
            field<&KSP_Claim::ID, FieldKind::Identifier>("ID"),
            field<&KSP_Claim::itemID, FieldKind::Identifier>("item_id"),
            field<&KSP_Claim::title, FieldKind::Text>("title"),
            field<&KSP_Claim::desc, FieldKind::Text>("desc"),
            field<&KSP_Claim::policyNo, FieldKind::Text>("policy_no"),
            field<&KSP_Claim::date, FieldKind::Date>("date"),
            field<&KSP_Claim::claimAmount, FieldKind::Amount>("claim_amount"),
            field<&KSP_Claim::paidAmount, FieldKind::Amount>("paid_amount"),
        });
    return cls;
}
std::shared_ptr<KSP_Claim> KSP_Claim::deepCopy() const
{
    return std::static_pointer_cast<KSP_Claim>(clone());
}
