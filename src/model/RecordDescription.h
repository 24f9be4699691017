#pragma once

#include <QString>

class Record;

// A record's full text: its class name and every stored field with its value, as the
// search-all of the grouping screens and the locations screen matches against. Missing values
// read "(null)"; nested records are described in braces.
QString describe(const Record &record);
