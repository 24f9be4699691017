#include "model/KSP_Insurance.h"

using namespace RecordFields;

const RecordClass &KSP_Insurance::staticClass()
{
    static const RecordClass &cls = *new RecordClass(
        "KSP_Insurance",
        []() -> std::shared_ptr<Record> { return std::make_shared<KSP_Insurance>(); },
        {
            field<&KSP_Insurance::ID, FieldKind::Identifier>("ID"),
            field<&KSP_Insurance::itemID, FieldKind::Identifier>("item_id"),
            field<&KSP_Insurance::company, FieldKind::Text>("company"),
            field<&KSP_Insurance::desc, FieldKind::Text>("desc"),
            field<&KSP_Insurance::contactInfo, FieldKind::Text>("contact_info"),
            field<&KSP_Insurance::web, FieldKind::Text>("web"),
            field<&KSP_Insurance::policyNo, FieldKind::Text>("policy_no"),
            field<&KSP_Insurance::dateFrom, FieldKind::Date>("date_from"),
            field<&KSP_Insurance::dateTo, FieldKind::Date>("date_to"),
            field<&KSP_Insurance::policyLimit, FieldKind::Amount>("policy_limit"),
            field<&KSP_Insurance::policyPremium, FieldKind::Amount>("policy_premium"),
            field<&KSP_Insurance::policyDeductible, FieldKind::Amount>("policy_deductible"),
            field<&KSP_Insurance::liability, FieldKind::Amount>("liability"),
            field<&KSP_Insurance::liabilityPremium, FieldKind::Amount>("liability_premium"),
            field<&KSP_Insurance::liabilityDeductible, FieldKind::Amount>("liability_deductible"),
            field<&KSP_Insurance::payPeriod, FieldKind::WholeNumber>("pay_period"),
            field<&KSP_Insurance::isCanceled, FieldKind::Flag>("canceled"),
        });
    return cls;
}
std::shared_ptr<KSP_Insurance> KSP_Insurance::deepCopy() const
{
    return std::static_pointer_cast<KSP_Insurance>(clone());
}
