#pragma once

#include "reports/pages/ColumnTableReport.h"

#include <QDateTime>

#include <vector>

class Store;

// The insurance policies whose cover ends within a range, or the claims dated within it, of
// the listed items: name, company and policy number, the limit or the claimed and paid
// amounts, and the date. The claims report ends with the totals claimed and paid.
class InsuranceReportPrintView : public ColumnTableReport
{
public:
    InsuranceReportPrintView(const ReportRequest &request, const Store &store);

    struct Row
    {
        QString Name;
        int quantity = 0;
        QString InsuranceCompany, PolicyNumber;
        std::optional<double> PolicyOrClaimedAmount, PaidAmount;
        QDateTime expireTS;
        bool expired = false;
    };
    const std::vector<Row> &rows() const { return m_rows; }
    double claimedTotal() const { return m_claimed; }
    double paidTotal() const { return m_paid; }

protected:
    void drawRow(QPainter &painter, int index, double y) const override;
    void drawTotal(QPainter &painter, double y) const override;

private:
    void addRow(const Store &store, const ReportRequest &request, const QString &itemID,
                const QDateTime &date, Row row);

    InsuranceOptions m_options;
    std::vector<Row> m_rows;
    double m_claimed = 0, m_paid = 0;
    ReportTextStyle m_validDateAttr, m_expiredDateAttr, m_paidAmountAttr;
};
