#pragma once

#include "reports/TitlePageReport.h"

#include <vector>

class Store;

// The estate report by heir: each heir's contact block with the items left to them (values,
// where they are, optionally a picture each), a total and a signature line, every heir on a
// new page; or, without items, one contact card after another.
class EstateReport : public TitlePageReport
{
public:
    EstateReport(const ReportRequest &request, const Store &store);

    enum class Look { Name, Contact, Amount, Location };
    // One thing drawn, placed when the report is laid out.
    struct Placed
    {
        enum class Kind { Text, Rule, Picture } kind;
        int page;
        double x, y, width, height; // y page-relative; height for pictures only
        QString text;               // the text, or the picture's path
        Look look = Look::Contact;
        QString thumbnail; // a picture's thumbnail file, printed when its own file has none
    };
    const std::vector<Placed> &placed() const { return m_placed; }
    int heirCount() const { return m_heirCount; }

    // An address typed on several lines, as one line.
    static QString flatLine(const QString &text);

protected:
    bool hasContent() const override { return m_heirCount > 0; }
    void drawReport(QPainter &painter, int page) const override;

private:
    const ReportTextStyle &styleOf(Look look) const;

    std::vector<Placed> m_placed;
    int m_heirCount = 0;
    ReportTextStyle m_roomInfoAttr, m_itemAttr, m_snAttr, m_locationInfoAttr;
};
