/*
 * Builds a table of either insurance policies or claims, chosen by one option, and paints its rows
 * and totals. The constructor maps both kinds of record to the same row type, and addRow filters
 * them and fills in what comes from the item. The rows are then sorted and summed, and the layout
 * is asked for last, with the final row count. Drawing reads the finished rows and sums without
 * going back to the store.
 */
#include "reports/pages/InsuranceReportPrintView.h"

#include "model/Claim.h"
#include "model/DateUtilities.h"
#include "model/InsurancePolicy.h"
#include "model/InventoryItem.h"
#include "model/Store.h"
#include "model/StoreRoot.h"
#include "platform/LocaleDates.h"
#include "platform/LocaleProvider.h"
#include "reports/pages/ReportItemSelection.h"
#include "reports/pages/ReportNumbers.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace {

QString trInsurance(const char *text)
{
    return QCoreApplication::translate("InsuranceReportPrintView", text);
}

// Reads the request and not m_options, because the constructor needs the answer for the base
// class, before any member is initialised. std::get throws if the request holds another kind of
// options.
bool isInsurance(const ReportRequest &request)
{
    return std::get<InsuranceOptions>(request.options).isInsurance;
}

// The first heading is shared; the amount and date headings follow the kind of record.
ColumnTableReport::Headings headingsOf(bool insurance)
{
    return {
        QCoreApplication::translate("InsuranceReportPrintView", "Item name, policy information"),
        insurance ? QCoreApplication::translate("InsuranceReportPrintView", "Amount")
                  : QCoreApplication::translate("InsuranceReportPrintView", "Claimed/Paid Amount"),
        insurance ? QCoreApplication::translate("InsuranceReportPrintView", "Expire date")
                  : QCoreApplication::translate("InsuranceReportPrintView", "Claim date")};
}

} // namespace

InsuranceReportPrintView::InsuranceReportPrintView(const ReportRequest &request, const Store &store)
    : ColumnTableReport(request, request.subTitle, {true, true, false, true},
                        headingsOf(isInsurance(request)), standardFrame(request)),
      m_options(std::get<InsuranceOptions>(request.options))
{
    m_validDateAttr = ReportText::style(ReportFace::Bold, 11, m_titleColor, Qt::AlignRight);
    m_expiredDateAttr =
        ReportText::style(ReportFace::Italic, 11, QColor::fromRgbF(0.5, 0.5, 0.5), Qt::AlignRight);
    m_paidAmountAttr = ReportText::style(
        ReportFace::Bold, 11, QColor::fromRgbF(47 / 255.0, 193 / 255.0, 0), Qt::AlignRight);
    // Without data the rows stay empty, and the sort, sums and layout below still run, with a row
    // count of 0.
    if (store.appData) {
        if (m_options.isInsurance) {
            // The empty name, zero quantity, empty date and false flag are filled in by addRow
            // once the item is found. The paid amount of 0.0 is not shown, since drawRow prints
            // paid amounts for claims alone.
            for (const auto &policy : listOrEmpty(store.appData->insurance))
                addRow(store, request, policy->itemID, policy->dateTo,
                       {{},
                        0,
                        policy->company.toString(),
                        policy->policyNo.toString(),
                        policy->policyLimit,
                        0.0,
                        {},
                        false});
        } else {
            for (const auto &claim : listOrEmpty(store.appData->claims)) {
                // A claim holds the policy number but the company comes from the policy. When no
                // policy is found the claim is still listed, with a dash for the company.
                const auto policy = store.findInsurance(claim->policyNo.toString());
                addRow(store, request, claim->itemID, claim->date,
                       {{},
                        0,
                        policy ? policy->company.toString() : QString(),
                        claim->policyNo.toString(),
                        claim->claimAmount,
                        claim->paidAmount,
                        {},
                        false});
            }
        }
    }
    // Case is ignored, and the stable sort keeps rows of the same name in the order the store
    // listed them.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row &a, const Row &b) {
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    });
    // The sums cover just the rows that passed addRow, and a missing amount counts as zero. For
    // policies m_paid stays at 0.
    for (const Row &row : m_rows) {
        m_claimed += row.PolicyOrClaimedAmount.value_or(0.0);
        if (!m_options.isInsurance)
            m_paid += row.PaidAmount.value_or(0.0);
    }
    // Comes last because it needs the final row count. The last argument is set for claims, the
    // report that ends with totals.
    layOut(int(m_rows.size()), 3, m_options.isInsurance ? std::nullopt : std::optional<double>(1));
}

// Silently drops a record with no item ID, no valid date, an unknown item or an item the filters
// reject. The date must also lie in the chosen range, where both ends count as inside. The row
// arrives partly filled and is moved into m_rows when it passes.
void InsuranceReportPrintView::addRow(const Store &store, const ReportRequest &request,
                                      const QString &itemID, const QDateTime &date, Row row)
{
    if (itemID.isEmpty() || !date.isValid())
        return;
    const auto item = store.getInventoryFromID(itemID);
    if (!item || !ReportItemSelection::passes(*item, request.filters))
        return;
    if (date < m_options.dateFrom || date > m_options.dateTo)
        return;
    row.Name = item->Name.toString();
    row.quantity = intValue(item->quantity);
    row.expireTS = date;
    // Decided once, when the report is made, so later drawing does not change it. The flag is set
    // for claims too, but drawRow consults it for policies only.
    row.expired = !DateUtilities::isInFuture(date);
    m_rows.push_back(std::move(row));
}

void InsuranceReportPrintView::drawRow(QPainter &painter, int index, double y) const
{
    const Row &row = m_rows[std::size_t(index)];
    const double rowH = tableRowHeight();
    // The name is shortened before the count is added, so the 40-character cut cannot remove the
    // count. Quantities below 2 show none: a quantity of 3 adds "(x3)", a quantity of 1 adds
    // nothing.
    QString name = cut(row.Name, 40);
    if (row.quantity >= 2)
        name = QStringLiteral("%1 (x%2)").arg(ReportText::isolated(name)).arg(row.quantity);
    // The company line starts one line below the name: a name that wraps ends in "…" on its
    // first line rather than printing over the company.
    ReportText::drawClipped(painter, QRectF(nameX(), y - 12, ColumnW_NAME(), rowH), name,
                            m_logRowAttrWrap, 0);
    const QString company =
        row.InsuranceCompany.isEmpty() ? QStringLiteral("-") : cut(row.InsuranceCompany, 80);
    // The paid amount shares the company's line: the company ends before it.
    double companyWidth = 2 * ColumnW_NAME();
    // Tests that an amount is present, not that it is above zero, so a paid amount of 0 is printed
    // as well.
    const bool paidShown = !m_options.isInsurance && row.PaidAmount;
    const QString paid = paidShown ? ReportNumbers::currency(*row.PaidAmount) : QString();
    if (paidShown) {
        // The paid amount is right-aligned, so its left edge is the column's right edge less the
        // text width. With the column at 300, 100 wide, and a text of 60, the amount starts at
        // 340. With a spacing of 10 and names at 20, the company may take 310, or twice the name
        // column if that is less.
        const double paidLeft =
            locationX() + ColumnW_LOCATION - ReportText::width(paid, m_paidAmountAttr);
        companyWidth = qMin(companyWidth, paidLeft - columnSpacing - nameX());
    }
    ReportText::drawClipped(painter, QRectF(nameX(), y + rowH - 15, companyWidth, rowH), company,
                            m_logRowAttrWrap, 0);
    // The expired wording applies to policies; for claims the plain text is used whatever the flag
    // says.
    const QString policy = m_options.isInsurance && row.expired
                               ? trInsurance("Policy #: %1 (EXPIRED)")
                               : trInsurance("Policy #: %1");
    // With a row height of 20, the boxes of name, company and policy number start at y - 12, y + 5
    // and y + 21.
    ReportText::drawClipped(painter, QRectF(nameX(), y + 1.8 * rowH - 15, 2 * ColumnW_NAME(), rowH),
                            policy.arg(row.PolicyNumber), m_logRowAttrWrap, 0);
    if (row.PolicyOrClaimedAmount)
        ReportText::drawLine(painter, QPointF(locationX(), y), ColumnW_LOCATION,
                             ReportNumbers::currency(*row.PolicyOrClaimedAmount), m_logRowAttrR);
    if (paidShown)
        ReportText::drawLine(painter, QPointF(locationX(), y + 1.8 * rowH - 15), ColumnW_LOCATION,
                             paid, m_paidAmountAttr);
    // Claim dates use the ordinary right-aligned style; policy dates turn grey and italic once
    // expired and are bold in the title colour before that.
    const ReportTextStyle &dateStyle = !m_options.isInsurance ? m_logRowAttrR
                                       : row.expired          ? m_expiredDateAttr
                                                              : m_validDateAttr;
    ReportText::drawLine(
        painter, QPointF(valueX(), y), ColumnW_VALUE,
        LocaleDates::mediumDate(LocaleProvider::current().locale(), row.expireTS.date()),
        dateStyle);
}

// Two lines, with the labels in the amount column and the sums in the date column.
void InsuranceReportPrintView::drawTotal(QPainter &painter, double y) const
{
    ReportText::drawLine(painter, QPointF(locationX(), y), ColumnW_LOCATION,
                         trInsurance("Total claimed:"), m_logRowAttrR);
    ReportText::drawLine(painter, QPointF(valueX(), y), ColumnW_VALUE,
                         ReportNumbers::currency(m_claimed), m_logRowAttrR);
    // Uses the same step as the paid amount in drawRow, cut to a whole coordinate: y 100.5 with a
    // row height of 20 gives 121.
    const double y2 = std::trunc(y + 1.8 * tableRowHeight() - 15);
    ReportText::drawLine(painter, QPointF(locationX(), y2), ColumnW_LOCATION,
                         trInsurance("Total paid:"), m_logRowAttrR);
    ReportText::drawLine(painter, QPointF(valueX(), y2), ColumnW_VALUE,
                         ReportNumbers::currency(m_paid), m_paidAmountAttr);
}
