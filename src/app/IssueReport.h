#pragma once

#include <QString>
#include <QUrl>

class SystemInformation;

// The e-mails the share panel writes to the maker: an issue report with the user's three
// answers to fill in and the machine's diagnostics, and a feature request.
class IssueReport
{
public:
    // A null string when the version is unknown.
    static QString subject(const QString &version);
    static QString body(const SystemInformation &info);
    static QUrl mailto(const QString &version, const SystemInformation &info);

    static QString featureRequestSubject(const QString &version);
    static QUrl featureRequestMailto(const QString &version);
};
