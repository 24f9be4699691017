#pragma once

#include <QString>
#include <QStringList>

class InstanceLock;
struct StartReport;

// Removes what copies of the program that no longer run left in the documents folder: the new
// data files of saves killed before they were renamed into place, and the working folders of
// restores and merges cut short. Each may hold a household's whole data, and nothing else
// would ever remove it.
namespace LeftoverSweep {

// Settles the restores and merges an ended copy cut short and the files it made for records
// it never saved, then sweeps the folder of `dataFilePath`, and
// the folder of the file it links to, but only while this process holds the folder's `lock`:
// a running copy's working files are its own. Call once at start, before the data file is
// read. Returns what was removed, or moved away to be removed once the window shows; `report`,
// when given, receives what the window must tell (what was left, and where) and the folders of
// what is to be removed once the window shows (LeftoverRemoval): the lists of made files and
// the working folders; without it they are removed here.
QStringList run(const InstanceLock &lock, const QString &dataFilePath,
                StartReport *report = nullptr);

} // namespace LeftoverSweep
