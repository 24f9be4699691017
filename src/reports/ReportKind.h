#pragma once

#include <QString>

#include <optional>

// The nine reports, numbered by their tiles.
enum class ReportKind {
    ItemList = 1,
    Comprehensive,
    Warranty,
    Summary,
    PhotoList,
    Estate,
    Insurance,
    Loan,
    PackingList,
};

// What stays the same for every report of one kind.
struct ReportKindInfo
{
    ReportKind kind;
    const char *mainTitle; // looked up through tr()
    const char *subTitle;  // looked up through tr(); kinds 6 to 9 choose their own
    const char *tempFile;  // the kind's file in the reports folder
    const char *jobTitle;  // the PDF title, used as it stands
    const char *saveName;  // proposed when the user saves a copy
    const char *mailName;  // looked up through tr() for the e-mail subject
};

namespace ReportKinds {

inline constexpr int count = 9;

const ReportKindInfo &info(ReportKind kind);
// The kind with tile number `tag`, or nothing outside 1 to 9.
std::optional<ReportKind> fromTag(int tag);
inline int tag(ReportKind kind)
{
    return static_cast<int>(kind);
}
// The kind's report file in the reports folder.
QString tempFilePath(ReportKind kind);
QString mainTitle(ReportKind kind);
QString subTitle(ReportKind kind);
QString mailSubject(ReportKind kind);

} // namespace ReportKinds
