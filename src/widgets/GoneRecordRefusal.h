#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

class Record;

// What an editor's Save says, instead of saving, when the record it was opened on is no
// longer the data's own: a save would write into a record nothing keeps, and tell success.
class GoneRecordRefusal
{
    Q_DECLARE_TR_FUNCTIONS(GoneRecordRefusal)
public:
    // Nothing while `record` is stored, and for none (a new record not yet inserted).
    static std::optional<QString> forSave(const Record *record);
};
