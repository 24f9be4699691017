#pragma once

#include "model/Record.h"

#include <QString>

// Texts the record cells share.
namespace RecordCellText {
// "name: number" when there is a number, else the name.
QString nameWithNumber(const QString &name, const QString &number);
// A plain amount of a cell in the money form; empty when there is none.
QString amount(const Number &value);
} // namespace RecordCellText
