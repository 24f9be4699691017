/*
 * Supplies the field table through which the shared Record code reads and writes the members of
 * Loan. The table is built on the first call of staticClass() and the same one is returned from
 * then on.
 */
#include "model/Loan.h"

using namespace RecordFields;

const RecordClass &Loan::staticClass()
{
    // The table carries the name KSP_Loan, not the C++ class name. The two counts are Number
    // members, so a missing count stays distinct from a count of 0.
    static const RecordClass &cls = *new RecordClass(
        "KSP_Loan", []() -> std::shared_ptr<Record> { return std::make_shared<Loan>(); },
        {
            field<&Loan::ID, FieldKind::Identifier>("ID"),
            field<&Loan::itemID, FieldKind::Identifier>("item_id"),
            field<&Loan::loanedToID, FieldKind::Identifier>("loaned_to_id"),
            field<&Loan::name, FieldKind::Text>("name"),
            field<&Loan::note, FieldKind::Text>("note"),
            field<&Loan::loanDate, FieldKind::Date>("loan_date"),
            field<&Loan::returnDateSet, FieldKind::Flag>("return_date_set"),
            field<&Loan::returnDate, FieldKind::Date>("return_date"),
            field<&Loan::returned, FieldKind::Flag>("returned"),
            field<&Loan::numItemsLoaned, FieldKind::WholeNumber>("num_loaned"),
            field<&Loan::numItemsReturned, FieldKind::WholeNumber>("num_returned"),
        });
    return cls;
}
