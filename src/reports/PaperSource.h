#pragma once

#include <QString>

// Where the name of the current paper comes from: the default printer, /etc/papersize or the
// locale. Tests hand in a fixed name.
class PaperSource
{
public:
    virtual ~PaperSource() = default;
    // A paper name as QPageSize names it ("A4", "Letter / ANSI A", ...).
    virtual QString paperName() const = 0;
};

class SystemPaperSource : public PaperSource
{
public:
    explicit SystemPaperSource(QString papersizeFile = QStringLiteral("/etc/papersize"));
    QString paperName() const override;

    // The QPageSize name of a paper keyword as /etc/papersize holds it ("a4", "letter"), or a
    // null string for an unknown keyword.
    static QString nameForKeyword(const QString &keyword);

private:
    QString m_papersizeFile;
};

class FixedPaperSource : public PaperSource
{
public:
    explicit FixedPaperSource(QString name) : m_name(std::move(name)) {}
    QString paperName() const override { return m_name; }

private:
    QString m_name;
};
