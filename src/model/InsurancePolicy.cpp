/*
 * Ties the members of an insurance policy to their stored names and kinds, in one table that
 * staticClass() builds on its first call and returns from then on. A member can be renamed freely,
 * but its quoted name belongs to the data already written.
 */
#include "model/InsurancePolicy.h"

using namespace RecordFields;

const RecordClass &InsurancePolicy::staticClass()
{
    // Allocated and not deleted, so the reference stays valid even while other static objects are
    // destroyed at exit.
    static const RecordClass &cls = *new RecordClass(
        "KSP_Insurance",
        []() -> std::shared_ptr<Record> { return std::make_shared<InsurancePolicy>(); },
        {
            field<&InsurancePolicy::ID, FieldKind::Identifier>("ID"),
            field<&InsurancePolicy::itemID, FieldKind::Identifier>("item_id"),
            field<&InsurancePolicy::company, FieldKind::Text>("company"),
            field<&InsurancePolicy::desc, FieldKind::Text>("desc"),
            field<&InsurancePolicy::contactInfo, FieldKind::Text>("contact_info"),
            field<&InsurancePolicy::web, FieldKind::Text>("web"),
            field<&InsurancePolicy::policyNo, FieldKind::Text>("policy_no"),
            field<&InsurancePolicy::dateFrom, FieldKind::Date>("date_from"),
            field<&InsurancePolicy::dateTo, FieldKind::Date>("date_to"),
            field<&InsurancePolicy::policyLimit, FieldKind::Amount>("policy_limit"),
            field<&InsurancePolicy::policyPremium, FieldKind::Amount>("policy_premium"),
            field<&InsurancePolicy::policyDeductible, FieldKind::Amount>("policy_deductible"),
            field<&InsurancePolicy::liability, FieldKind::Amount>("liability"),
            field<&InsurancePolicy::liabilityPremium, FieldKind::Amount>("liability_premium"),
            field<&InsurancePolicy::liabilityDeductible, FieldKind::Amount>("liability_deductible"),
            field<&InsurancePolicy::payPeriod, FieldKind::WholeNumber>("pay_period"),
            field<&InsurancePolicy::isCanceled, FieldKind::Flag>("canceled"),
        });
    return cls;
}
std::shared_ptr<InsurancePolicy> InsurancePolicy::deepCopy() const
{
    // The cast is not checked at run time: it relies on clone() returning an InsurancePolicy.
    return std::static_pointer_cast<InsurancePolicy>(clone());
}
