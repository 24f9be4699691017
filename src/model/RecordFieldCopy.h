#pragma once

#include "model/Record.h"

// Copies the stored field `field` of `from` into `to`, both of the class whose table holds it;
// a nested record list is copied element by element.
void copyStoredField(const FieldInfo &field, const Record &from, Record &to);
// Whether the stored field `field` holds the same value in `a` and `b` (two missing values
// are equal; nested record lists element by element).
bool storedFieldEqual(const FieldInfo &field, const Record &a, const Record &b);
