#pragma once

#include "dashboard/MonthlyValuesForm.h"
#include "model/UnsavedWrites.h"
#include "widgets/OpenEditor.h"

#include <QWidget>

#include <memory>
#include <optional>

class ThumbnailEditTableView;
class MonthlyValueDelegate;
class MonthlyValuesTableModel;
class BoxedTextField;
class TableView;
class Notification;
class QLabel;
class QPushButton;
class QStringListModel;

// The editor of one monthly value record, shown in a popover: a month and a year list, one row
// per item with its value for the month, a note, Save and Cancel. A new record starts at the
// current month with its values pre-filled from the previous record (or the purchase prices);
// an edited one shows its own values. Save refuses a period that another record holds, writes
// the record, saves behind the "Saving ..." overlay and posts "dataReFetched" and then
// "ksRecordSave", on which the opener closes the popover; a failed save shows its text and
// leaves the editor open for another try, and Cancel then puts the record back as it was (a
// new one taken out again) and posts the same two.
class MonthlyValuesEditor : public QWidget, public OpenEditor
{
    Q_OBJECT
public:
    explicit MonthlyValuesEditor(QWidget *parent = nullptr);
    ~MonthlyValuesEditor() override;

    // The record an add takes its starting values from: the newest stored one, or null.
    std::shared_ptr<MonthlyValues> previousEntry() const { return m_values.previousEntry(); }
    void setPreviousEntry(const std::shared_ptr<MonthlyValues> &entry);
    // The record being edited; null while adding, the new record once an add was written.
    std::shared_ptr<MonthlyValues> ksLogRecord() const { return m_values.ksLogRecord(); }
    // Edits `record`, or prepares a new one when it is null. An add always starts at the
    // current month, an edit at the record's own: `year` and `month` are not used.
    void setValuesForKSLog(const std::shared_ptr<MonthlyValues> &record, int year, int month);

    void saveButtonHandler();
    void cancelButtonHandler();
    // The period, a value or the note differs from what the editor was filled with, or a
    // value is being typed over.
    bool hasUnsavedChanges() const override;
    void discardChanges() override { cancelButtonHandler(); }
    QString editorKind() const override { return tr("Monthly values"); }
    // The month and year being edited.
    QString recordName() const override;
    void categoryValueEditFinished(const Notification &notification);
    void tableTextFieldEditFinished(const Notification &notification);

    const MonthlyValuesForm &values() const { return m_values; }
    const QList<EntryCategoryValue> &assetRecords() const { return m_values.assetRecords(); }
    const QList<int> &yearArray() const { return m_values.yearArray(); }
    double totalAssets() const { return m_values.totalAssets(); }
    double totalLiabilities() const { return m_values.totalLiabilities(); }
    double totalKS() const { return m_values.totalKS(); }
    // Whether the editor still follows the ends of in-table edits.
    bool isObservingEdits() const { return m_observing; }

    // Money text with two fraction digits; every amount here has its negative in parentheses.
    static QString toCurrencyString(double amount, const QString &format = QString());
    static QString toForeignCurrencyString(double amount, const QString &format,
                                           const QString &currency);
    // A plain number with at most `decimals` fraction digits.
    static QString toDecimalExchRateString(double amount, int decimals);
    // `amount` rounded up (toward positive infinity) to `scale` decimal places.
    static double roundUp(double amount, int scale);

    // The controls, for the openers and for tests.
    TableView *monthTableView() const { return m_monthTableView; }
    TableView *yearTableView() const { return m_yearTableView; }
    ThumbnailEditTableView *assetsTableView() const { return m_assetsTableView; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *errorLabel() const { return m_errorLabel; }
    QLabel *totalAssetLabel() const { return m_totalAssetLabel; }
    BoxedTextField *noteLabel() const { return m_noteLabel; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    void showEvent(QShowEvent *event) override;
    void pressSave() override { saveButtonHandler(); }
    bool isSaveRunning() const override { return m_saving; }

private:
    void loadView();
    // Scrolls the year list so that a few years after the selected one show too.
    void scrollYearIntoView(int yearRow);
    void buildLayout();
    void observeEdits();
    void stopObservingEdits();
    std::optional<int> selectedYear() const;
    std::optional<int> selectedMonth() const;
    void selectPeriod(int year, int month);
    void periodSelectionChanged();
    void reloadValues();
    void updateTotalLabel();
    void showError(const QString &text);
    // Finishes a value still being typed in the table, so that it counts before a save.
    void commitTypedValue();
    // What the form shows, to tell whether it changed.
    struct Shown
    {
        std::optional<int> year;
        std::optional<int> month;
        QString note;
        QList<double> values;
        bool operator==(const Shown &) const = default;
    };
    Shown shown() const;
    void finishSave(const std::optional<QString> &error, const Shown &saved);

    MonthlyValuesForm m_values;
    UnsavedWrites m_unsaved;
    bool m_observing = false;
    bool m_selectingPeriod = false;
    bool m_saving = false;
    // A typed text was refused since the last save began.
    bool m_valueRefused = false;
    int m_yearScrollRow = -1;
    Shown m_filledWith;

    QStringListModel *m_monthModel;
    QStringListModel *m_yearModel;
    MonthlyValuesTableModel *m_valueModel;
    MonthlyValueDelegate *m_valueCells;
    TableView *m_monthTableView;
    TableView *m_yearTableView;
    ThumbnailEditTableView *m_assetsTableView;
    QLabel *m_titleLabel;
    QLabel *m_errorLabel;
    QLabel *m_totalAssetLabel;
    BoxedTextField *m_noteLabel;
    QPushButton *m_saveButton;
    QPushButton *m_cancelButton;
};
