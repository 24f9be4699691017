/*
 * Maps the stored keys of a loan to the members of KSP_Loan, so that the shared code in Record can
 * compare, copy and clone loans without knowing their members.
 */
#include "model/KSP_Loan.h"

using namespace RecordFields;

// A member left out of this table would be skipped by isEqual() and stay at its default in a
// clone().
const RecordClass &KSP_Loan::staticClass()
{
    // The return date and the flag that says it is set are separate entries; neither is derived
    // from the other here.
    static const RecordClass &cls = *new RecordClass(
        "KSP_Loan", []() -> std::shared_ptr<Record> { return std::make_shared<KSP_Loan>(); },
        {
            field<&KSP_Loan::ID, FieldKind::Identifier>("ID"),
            field<&KSP_Loan::itemID, FieldKind::Identifier>("item_id"),
            field<&KSP_Loan::loanedToID, FieldKind::Identifier>("loaned_to_id"),
            field<&KSP_Loan::name, FieldKind::Text>("name"),
            field<&KSP_Loan::note, FieldKind::Text>("note"),
            field<&KSP_Loan::loanDate, FieldKind::Date>("loan_date"),
            field<&KSP_Loan::returnDateSet, FieldKind::Flag>("return_date_set"),
            field<&KSP_Loan::returnDate, FieldKind::Date>("return_date"),
            field<&KSP_Loan::returned, FieldKind::Flag>("returned"),
            field<&KSP_Loan::numItemsLoaned, FieldKind::WholeNumber>("num_loaned"),
            field<&KSP_Loan::numItemsReturned, FieldKind::WholeNumber>("num_returned"),
        });
    return cls;
}
