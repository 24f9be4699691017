#pragma once

#include "exchange/CSVColumnMapping.h"
#include "exchange/CSVReader.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

struct CSVCellAudit;
class CSVMappingModel;
class GenericSelectionRecord;
class TableView;
class Notification;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Popover;

// The form of the CSV import: the CSV file and the image folder, the date pattern, the
// overwrite switch and the column mapping, proposed when the file is read and changed row by
// row through a field picker. The file is read on a worker thread; the panel shows the separator
// its header line uses. Before anything changes, the import tells which cells of the mapped
// number, amount and date columns will not read, which columns of numbers could be read two
// ways and how they are read, and which columns are mapped by a name that means two fields, and
// goes on only when the user says so. The records are made on
// the main thread and saved behind the overlay. Posts "CSVImporterImport" (user info
// "filesSkipped": photo and receipt files that could not be copied) after a successful import
// and "CSVImporterClose" on cancel.
class CSVImportPanel : public QWidget
{
    Q_OBJECT
public:
    static inline const QString filesSkippedKey = QStringLiteral("filesSkipped");

    explicit CSVImportPanel(QWidget *parent = nullptr);
    ~CSVImportPanel() override;

    // Stores the lines (line 0 the header) and proposes the mapping.
    void setImportedArray(const QList<QStringList> &lines);
    // The field picker's choices: every target field, then the four custom fields.
    QList<std::shared_ptr<GenericSelectionRecord>> prepareDVColumnList() const;

    const QList<QStringList> &dataLines() const { return m_dataLines; }
    const QStringList &inputColumns() const;
    const QStringList &mappedArray() const;
    QString imageFolderURL() const { return m_imageFolderURL; }

    TableView *mainTableView() const { return m_mainTableView; }
    QLabel *messageLabel() const { return m_messageLabel; }
    QLabel *csvFileLabel() const { return m_csvFileLabel; }
    QLabel *imageFOlderLabel() const { return m_imageFOlderLabel; }
    QLineEdit *dateFormatLabel() const { return m_dateFormatLabel; }
    QCheckBox *overwriteAllData() const { return m_overwriteAllData; }
    QPushButton *importButton() const { return m_importButton; }
    QLabel *separatorLabel() const { return m_separatorLabel; }
    QLabel *dateHintLabel() const { return m_dateHintLabel; }
    // The cells that will not read: the report and its two ways on.
    QWidget *cellReport() const { return m_cellReport; }
    QLabel *cellReportLabel() const { return m_cellReportLabel; }
    QPushButton *importWithoutButton() const { return m_importWithoutButton; }
    QPushButton *backToMappingButton() const { return m_backToMappingButton; }
    Popover *selectColumnPopover() const;

public slots:
    void selectImportCSVFileBtnClick();
    void selectImportFolderBtnClick();
    void overwriteDataHandler();
    void importClick();
    void cancelClick();

signals:
    // A chosen file has been read (or failed to be) and the panel shows the outcome.
    void fileReadFinished();

private:
    void readFile(const QString &path);
    void showSeparator(CSVReader::Separator separator);
    void showDateHint();
    void showCellReport(const CSVCellAudit &audit);
    // Rows with a note grow to show it whole at the table's width.
    void fitRowHeights();
    void hideCellReport();
    // Makes the records and saves them.
    void runImport();
    void showError(const QString &text);
    void tableViewSelectionDidChange();
    void genericSelect_Selected(const Notification &notification);
    void genericSelect_Closed(const Notification &notification);
    bool isOwnPicker(const Notification &notification) const;
    void dropPicker();

    TableView *m_mainTableView = nullptr;
    CSVMappingModel *m_model = nullptr;
    QLabel *m_messageLabel = nullptr;
    QLabel *m_csvFileLabel = nullptr;
    QLabel *m_imageFOlderLabel = nullptr;
    QLineEdit *m_dateFormatLabel = nullptr;
    QCheckBox *m_overwriteAllData = nullptr;
    QPushButton *m_importButton = nullptr;
    QLabel *m_separatorLabel = nullptr;
    QLabel *m_dateHintLabel = nullptr;
    QWidget *m_cellReport = nullptr;
    QLabel *m_cellReportLabel = nullptr;
    QPushButton *m_importWithoutButton = nullptr;
    QPushButton *m_backToMappingButton = nullptr;
    QList<QStringList> m_dataLines;
    QString m_imageFolderURL;
    QPointer<Popover> m_selectColumnPopover;
};
