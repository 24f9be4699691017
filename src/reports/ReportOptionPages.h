#pragma once

#include "reports/ReportOptionState.h"

#include <QTabWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SegmentedControl;

// The option pages of the nine report kinds, page k - 1 for kind k, each with the button that
// makes its report. The handlers keep the controls' visibility and enabled states in step.
class ReportOptionPages : public QTabWidget
{
    Q_OBJECT
public:
    explicit ReportOptionPages(QWidget *parent = nullptr);

    // The controls' values, as a report reads them.
    ReportOptionState state() const;

    void r1_fieldSegmentChanged();
    void r1_customSegmentChanged();
    void r2_appendInvoiceChanged();
    void numImagesChanged();
    void heirOptionChanged();
    void R8_typeChanged();
    // Labels the custom-field segments "A - label" or "A" from the store's labels.
    void setCustomFieldLabels(const std::array<QString, 4> &labels);
    void setDateRange(const QDateTime &from, const QDateTime &to);

    QLineEdit *r1_CustomTitle;
    SegmentedControl *r1_SortCtl;
    SegmentedControl *r1_AscendingCtl;
    QCheckBox *r1_LocationCheck;
    QCheckBox *r1_RoomCheck;
    SegmentedControl *r1_SerialOrValue;
    QCheckBox *r1_ValueCheck;
    QLabel *r1_customLabel;
    SegmentedControl *r1_customFieldSegment;
    QPushButton *r1_customAggregate;
    QCheckBox *r1_Quantities;
    QCheckBox *r1_ShowColumnNames;
    QCheckBox *r1_ReplacementValueCheck;

    QLineEdit *r2_CustomTitle;
    SegmentedControl *r2_SortCtl;
    SegmentedControl *r2_AscendingCtl;
    QCheckBox *r2_ImageCheck;
    QCheckBox *r2_totalCheck;
    QCheckBox *r2_appendInvoice;
    QCheckBox *r2_TwoItemsPerPageCheck;
    QComboBox *r2_NumPhotosCtl;

    QLineEdit *r3_CustomTitle;
    QCheckBox *r3_ExpiredCheck;
    QCheckBox *r3_LocationCheck;
    QCheckBox *r3_RoomCheck;
    QCheckBox *r3_SerialNumCheck;
    QCheckBox *r3_ValueCheck;

    QLineEdit *r4_CustomTitle;

    QLineEdit *r5_CustomTitle;
    SegmentedControl *r5_documentTypeCtl;
    QCheckBox *r5_includePhotoNameCheck;
    QCheckBox *r5_Quantity;
    QCheckBox *r5_PageBreaks;
    SegmentedControl *r5_photoQuality;
    SegmentedControl *r5_groupBy;

    QLineEdit *r6_CustomTitle;
    SegmentedControl *r6_documentTypeCtl;
    QLabel *r6_heirLabel;
    QComboBox *heirNamesPopup;
    QCheckBox *heirReportItemCheck;
    QCheckBox *r6_includeItemPhoto;

    SegmentedControl *R8_typeCtl;
    QLabel *R8_dateLabel;
    QPushButton *R8_fromButton;
    QPushButton *R8_toButton;
    QLineEdit *r7_CustomTitle;

    QCheckBox *onlyOverdueItemsBtn;
    QLineEdit *r9_CustomTitle;
    QCheckBox *loanRep_ShowOverdueCheck;
    QCheckBox *r1_SerialNumCheck;

    QLineEdit *r8_CustomTitle;
    QComboBox *packingListsPopup;
    SegmentedControl *packingSegment;
    QCheckBox *groupByLocationCheck;
    QCheckBox *showTwoCheckboxes;

    // The "Make Report" button of kind k at index k - 1.
    std::array<QPushButton *, 9> generateButtons{};

signals:
    void generateRequested(int kind);
    void fromDateClicked(QWidget *button);
    void toDateClicked(QWidget *button);

private:
    QDateTime m_dateFrom, m_dateTo;
};
