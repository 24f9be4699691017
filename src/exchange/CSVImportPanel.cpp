/*
 * Lets the user choose a CSV file and an image folder, shows which item field each column of the
 * file fills, and runs the import. A file that was read goes to setImportedArray, which keeps its
 * lines and puts a proposed mapping into the model; the row picker then changes targets in that
 * model. importClick refuses what cannot import at all, then audits the cells, and an audit with
 * findings shows a report the user has to accept. runImport fills the shared Store, saves it and
 * only then posts the success notification. The report holds for one file, mapping and date
 * pattern, so a change to one of them hides it.
 */
#include "exchange/CSVImportPanel.h"

#include "exchange/CSVCellAudit.h"
#include "exchange/CSVCellReader.h"
#include "exchange/CSVImporter.h"
#include "exchange/CSVMappingDelegate.h"
#include "exchange/CSVMappingModel.h"
#include "model/Store.h"
#include "platform/LocaleProvider.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/ProgressOverlay.h"
#include "widgets/DataSaver.h"
#include "widgets/GenericSelectionRecord.h"
#include "widgets/Popover.h"
#include "widgets/RecordSelectionPopover.h"
#include "widgets/TableView.h"
#include "widgets/UnsavedChangesQuestion.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Carries the outcome of the read from the work function to the completion function in readFile,
// which looks at the error before it uses the lines and the separator.
struct ReadResult
{
    QList<QStringList> lines;
    CSVReader::Separator separator = CSVReader::Separator::Comma;
    std::optional<QString> error;
};

// A cell as the report quotes it: on one line, and short.
QString quotedCell(QString text)
{
    // A text of exactly 40 characters stays whole; one of 41 is cut to its first 39 and the
    // ellipsis, 40 again.
    constexpr qsizetype Shown = 40;
    // The report puts one finding on each line, so a line break inside a cell would look like the
    // start of another finding.
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    if (text.size() > Shown)
        text = text.left(Shown - 1) + QChar(0x2026);
    return QStringLiteral("\u201c%1\u201d").arg(text);
}

// A reading of a cell in the user's locale, without grouping: 447004 cannot be taken for a
// decimal then.
QString shownNumber(double value)
{
    // This is a copy, so leaving out the grouping here does not change how the rest of the program
    // writes numbers.
    QLocale locale = LocaleProvider::current().locale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // The shortest form writes only the digits needed to get the same double back, and 'f' keeps
    // large values out of exponent form: 2.5 is not shown as 2.500000.
    return locale.toString(value, 'f', QLocale::FloatingPointShortest);
}

std::array<QString, 4> customLabels()
{
    return CSVImporter::customLabels(Store::shared());
}

// The text can be selected with the mouse, so that a path can be copied, and wraps so that a long
// one does not widen the panel. The label has no parent until the form's layout is installed on
// the panel.
QLabel *pathLabel()
{
    auto *label = new QLabel;
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(260);
    label->setWordWrap(true);
    return label;
}

} // namespace

CSVImportPanel::CSVImportPanel(QWidget *parent) : QWidget(parent)
{
    auto *title = new QLabel(tr("Import Items from a CSV File"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    title->setFont(titleFont);

    auto *fileButton = new QPushButton(tr("CSV File…"));
    auto *folderButton = new QPushButton(tr("Image Folder…"));
    m_csvFileLabel = pathLabel();
    m_imageFOlderLabel = pathLabel();
    m_dateFormatLabel = new QLineEdit;
    m_overwriteAllData = new QCheckBox(tr("Replace all existing data"));
    m_messageLabel = new QLabel;
    m_messageLabel->setWordWrap(true);
    // The check box sends no signal for the state it starts in, so the warning's text and
    // visibility are set by hand. The box and the message label must both exist by now.
    overwriteDataHandler();
    m_separatorLabel = new QLabel;
    // Stays hidden until showSeparator is called for the first file that is read successfully.
    m_separatorLabel->hide();
    m_dateHintLabel = new QLabel;
    m_dateHintLabel->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(fileButton, m_csvFileLabel);
    form->addRow(QString(), m_separatorLabel);
    form->addRow(folderButton, m_imageFOlderLabel);
    form->addRow(tr("Date format:"), m_dateFormatLabel);
    form->addRow(QString(), m_dateHintLabel);

    auto *report = new QFrame;
    report->setFrameShape(QFrame::StyledPanel);
    m_cellReport = report;
    m_cellReportLabel = new QLabel;
    // The report quotes cells and column names from the file; with the label's automatic format, a
    // cell such as "<b>x</b>" could be drawn as markup and not as it stands.
    m_cellReportLabel->setTextFormat(Qt::PlainText);
    m_cellReportLabel->setWordWrap(true);
    m_backToMappingButton = new QPushButton(tr("Back to the Mapping"));
    m_importWithoutButton = new QPushButton(tr("Import Without Them"));
    auto *reportButtons = new QHBoxLayout;
    reportButtons->addStretch();
    reportButtons->addWidget(m_backToMappingButton);
    reportButtons->addWidget(m_importWithoutButton);
    auto *reportLayout = new QVBoxLayout(report);
    reportLayout->addWidget(m_cellReportLabel);
    reportLayout->addLayout(reportButtons);
    report->hide();

    m_model = new CSVMappingModel(this);
    m_mainTableView = new TableView(this);
    m_mainTableView->setAccessibleName(tr("Column mapping"));
    m_mainTableView->setModel(m_model);
    m_mainTableView->setItemDelegate(new CSVMappingDelegate(m_mainTableView));
    m_mainTableView->setUniformRowHeight(CSVMappingDelegate::RowHeight);
    // The handlers below take the first selected row as the one to edit, which is unambiguous only
    // while no more than one row can be selected.
    m_mainTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_mainTableView->horizontalHeader()->hide();
    m_mainTableView->setMinimumSize(420, 300);

    m_importButton = new QPushButton(tr("Import"));
    m_importButton->setDefault(true);
    auto *cancelButton = new QPushButton(tr("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(m_importButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addWidget(m_overwriteAllData);
    layout->addWidget(m_messageLabel);
    layout->addWidget(m_cellReport);
    layout->addWidget(new QLabel(tr("Columns of the file and the fields they fill:")));
    layout->addWidget(m_mainTableView, 1);
    layout->addLayout(buttons);

    connect(fileButton, &QPushButton::clicked, this, &CSVImportPanel::selectImportCSVFileBtnClick);
    connect(folderButton, &QPushButton::clicked, this, &CSVImportPanel::selectImportFolderBtnClick);
    connect(m_overwriteAllData, &QCheckBox::toggled, this, &CSVImportPanel::overwriteDataHandler);
    connect(m_importButton, &QPushButton::clicked, this, &CSVImportPanel::importClick);
    connect(cancelButton, &QPushButton::clicked, this, &CSVImportPanel::cancelClick);
    // Goes straight to runImport: by way of importClick the same audit would find the same cells
    // and show the report again.
    connect(m_importWithoutButton, &QPushButton::clicked, this, &CSVImportPanel::runImport);
    connect(m_backToMappingButton, &QPushButton::clicked, this, [this] {
        hideCellReport();
        m_mainTableView->setFocus();
    });
    // The report speaks of the file, mapping and pattern it was made for.
    connect(m_dateFormatLabel, &QLineEdit::textChanged, this, [this] {
        hideCellReport();
        showDateHint();
    });
    // A model tells of changed cells with dataChanged and of a full replacement with modelReset,
    // so the report and the row heights each need both signals.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &CSVImportPanel::hideCellReport);
    connect(m_model, &QAbstractItemModel::modelReset, this, &CSVImportPanel::hideCellReport);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &CSVImportPanel::fitRowHeights);
    connect(m_model, &QAbstractItemModel::modelReset, this, &CSVImportPanel::fitRowHeights);
    // Row heights are worked out for the current column width, so a new width means asking the
    // delegate again.
    connect(m_mainTableView->horizontalHeader(), &QHeaderView::sectionResized, this,
            &CSVImportPanel::fitRowHeights);
    // The view gets its selection model from setModel, so this must come after that call. Giving
    // the view another model later would mean connecting again.
    connect(m_mainTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CSVImportPanel::tableViewSelectionDidChange);

    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, Notifications::GenericSelectSelected,
                       [this](const Notification &n) { genericSelect_Selected(n); });
    center.addObserver(this, Notifications::GenericSelectClosed,
                       [this](const Notification &n) { genericSelect_Closed(n); });

    // The user's own short date pattern is the first guess for the file's dates. It often has a
    // two-digit year, as in "dd.MM.yy", which is when the hint names a span of years.
    const QString shortPattern =
        LocaleProvider::current().locale().dateFormat(QLocale::ShortFormat);
    m_dateFormatLabel->setText(shortPattern.isEmpty() ? QStringLiteral("yyyy-MM-dd")
                                                      : shortPattern);
    showDateHint();
}

CSVImportPanel::~CSVImportPanel()
{
    // The picker is a child widget that Qt would delete after this body; closing it here does so
    // while the panel's members still exist.
    dropPicker();
}

const QStringList &CSVImportPanel::inputColumns() const
{
    // The list belongs to the model's mapping. Copy it if it has to outlive a change of the
    // mapping.
    return m_model->mapping().inputColumns;
}

const QStringList &CSVImportPanel::mappedArray() const
{
    return m_model->mapping().mappedArray;
}

void CSVImportPanel::setImportedArray(const QList<QStringList> &lines)
{
    // The header stays in as the first line; the audit and the importer are handed the list in
    // this form.
    m_dataLines = lines;
    // An empty file has no first line to take, so it gets an empty mapping, which also clears the
    // one of the file before it.
    m_model->setMapping(
        lines.isEmpty()
            ? CSVColumnMapping()
            : CSVColumnMapping::propose(lines.first(), Store::shared().dvColumns, customLabels()),
        customLabels());
}

// Lists the item fields first, then the four custom fields. The ID is the target key written to
// the mapping, and the name is only what the user sees: the entry "Name" sets "DV_Name", and a
// first custom field labelled "Colour" sets "CustomA".
QList<std::shared_ptr<GenericSelectionRecord>> CSVImportPanel::prepareDVColumnList() const
{
    QList<std::shared_ptr<GenericSelectionRecord>> records;
    const auto add = [&records](const QString &ID, const QString &name) {
        auto record = std::make_shared<GenericSelectionRecord>();
        record->ID = ID;
        record->name = name;
        record->subtitle = QLatin1String("");
        records.append(record);
    };
    for (const QString &column : Store::shared().dvColumns)
        add(column, CSVColumnMapping::shownName(column));
    const std::array<QString, 4> labels = customLabels();
    // Labels and customKeys() run in parallel, so index 0 of both is CustomA. A field without a
    // label is listed under its key.
    for (int i = 0; i < 4; ++i) {
        const QString &key = CSVColumnMapping::customKeys().at(i);
        add(key, labels.at(i).isEmpty() ? key : labels.at(i));
    }
    return records;
}

void CSVImportPanel::selectImportCSVFileBtnClick()
{
    const QString path = FileDialogs::current().getOpenFileName(
        this, tr("Import inventory items from a CSV file"), QString(), QString());
    // An empty path means the dialog was cancelled; the file read before and its mapping stay as
    // they are.
    if (path.isEmpty())
        return;
    m_csvFileLabel->setText(QDir::toNativeSeparators(path));
    readFile(path);
}

void CSVImportPanel::readFile(const QString &path)
{
    // The panel may be deleted while the file is being read. The guarded pointer turns null then,
    // and the completion function returns without touching the panel.
    QPointer<CSVImportPanel> self(this);
    ProgressOverlay::run(
        window(), tr("Reading ..."),
        [path] {
            // The work uses nothing but its copy of the path and returns all it found by value, so
            // it needs neither the panel nor its widgets.
            ReadResult result;
            result.error =
                CSVImporter::importCSVFromFilePath(path, result.lines, &result.separator);
            return result;
        },
        [self](std::optional<ReadResult> result, const std::optional<QString> &workError) {
            if (!self)
                return;
            // An error of the work itself is looked at first, because there may be no result then;
            // the result is opened only when that error is absent.
            const std::optional<QString> error = workError ? workError : result->error;
            if (error) {
                self->showError(tr("CSV import failed: %1").arg(*error));
            } else {
                // Takes down the error of an earlier attempt and brings back the warning if
                // replacing is switched on.
                self->overwriteDataHandler();
                self->setImportedArray(result->lines);
                self->showSeparator(result->separator);
            }
            // Sent after a failed read as well, so it means that reading has ended and not that
            // there are lines.
            emit self->fileReadFinished();
        });
}

void CSVImportPanel::showSeparator(CSVReader::Separator separator)
{
    switch (separator) {
    case CSVReader::Separator::Comma:
        m_separatorLabel->setText(tr("Cells separated by commas"));
        break;
    case CSVReader::Separator::Semicolon:
        m_separatorLabel->setText(tr("Cells separated by semicolons"));
        break;
    case CSVReader::Separator::Tab:
        m_separatorLabel->setText(tr("Cells separated by tabs"));
        break;
    }
    m_separatorLabel->show();
}

void CSVImportPanel::showDateHint()
{
    const QString pattern = m_dateFormatLabel->text();
    if (CSVCellReader::hasTwoDigitYear(pattern)) {
        // Both ends are included. If next year is 2026, the span is 1927 to 2026, so "26" is read
        // as 2026 and "27" as 1927.
        const auto [first, last] = CSVCellReader::twoDigitYearSpan();
        m_dateHintLabel->setText(
            tr("Two-digit years are read as %1 to %2. Dates written as 2024-12-31 are read too.")
                .arg(first)
                .arg(last));
    } else {
        m_dateHintLabel->setText(tr("Dates written as 2024-12-31 are read too."));
    }
}

void CSVImportPanel::selectImportFolderBtnClick()
{
    const QString folder =
        FileDialogs::current().getExistingDirectory(this, tr("Select the import folder"), {});
    if (folder.isEmpty())
        return;
    // The path is kept as the dialog gave it, for the importer; only the label shows it with the
    // platform's separators.
    m_imageFolderURL = folder;
    m_imageFOlderLabel->setText(QDir::toNativeSeparators(folder));
}

void CSVImportPanel::overwriteDataHandler()
{
    // The warning replaces an earlier error: the switch's state is the news now.
    m_messageLabel->setText(tr("All records in Stowbook will be deleted before the import."));
    // showError colours this same label red; without the reset the warning would look like an
    // error.
    m_messageLabel->setStyleSheet(QString());
    // With the box unticked this hides the label, whatever text it held.
    m_messageLabel->setVisible(m_overwriteAllData->isChecked());
}

// Errors share one label with the replace warning and take its place until overwriteDataHandler
// runs again.
void CSVImportPanel::showError(const QString &text)
{
    m_messageLabel->setText(text);
    m_messageLabel->setStyleSheet(
        QStringLiteral("background-color: #d62d20; color: white; padding: 4px;"));
    m_messageLabel->setVisible(true);
}

void CSVImportPanel::importClick()
{
    hideCellReport();
    // Comes before the audit: when nothing can be imported, a list of single cells would be of no
    // use.
    if (const std::optional<QString> refusal =
            CSVImporter::whyNothingImports(m_dataLines, inputColumns(), mappedArray())) {
        showError(*refusal);
        return;
    }
    // The audit gets the same lines, mapping and date pattern that runImport passes on, so it
    // judges the cells as the import will read them.
    const CSVCellAudit audit =
        CSVCellAudit::find(m_dataLines, inputColumns(), mappedArray(), m_dateFormatLabel->text(),
                           customLabels(), m_model->otherMeanings());
    // Numbers with two readings and shared column names also stop here, although they leave
    // nothing out; the user may want to change the mapping first.
    if (!audit.isEmpty()) {
        showCellReport(audit);
        return;
    }
    runImport();
}

// Builds the report from up to four groups in a fixed order: doubtful numbers, shared names,
// unreadable cells, rows without a name. A group with no findings adds nothing, not even its
// heading.
void CSVImportPanel::showCellReport(const CSVCellAudit &audit)
{
    QStringList lines;
    if (!audit.doubts.isEmpty())
        lines.append(tr("Some numbers can be read in two ways. If the file means them otherwise "
                        "than they are read, go back:"));
    for (const CSVNumberForms::Doubt &doubt : audit.doubts) {
        // value() gives an empty text for a column outside the list, where at() would not allow
        // the index.
        const QString column = inputColumns().value(doubt.column);
        // A doubt without a cell is about the whole column, which mixes both forms; the other
        // branches each explain how one cell is read.
        if (doubt.cell.isEmpty()) {
            lines.append(
                tr("%1: holds plain decimals such as %2 and numbers in this locale's "
                   "form such as %3; each is read in its own form")
                    .arg(column, quotedCell(doubt.plainCell), quotedCell(doubt.localCell)));
        } else if (doubt.plainForm) {
            // In a locale with a decimal comma, "1.234" has the plain value 1.234 and the local
            // value 1234, so the line says it is read as 1,234, not 1234. All texts go in through
            // one arg() call, which does not look for markers in what it inserts, so a "%2" in a
            // column name stays as it is.
            lines.append(tr("%1: %2 read as %3, not %4 (read as a plain decimal with a point, as "
                            "Stowbook exports numbers)")
                             .arg(column, quotedCell(doubt.cell), shownNumber(doubt.plain),
                                  shownNumber(doubt.local)));
        } else if (doubt.byHeader) {
            lines.append(tr("%1: %2 read as %3, not %4 (read in this locale's form, as the "
                            "column's name is not one Stowbook exports)")
                             .arg(column, quotedCell(doubt.cell), shownNumber(doubt.local),
                                  shownNumber(doubt.plain)));
        } else {
            lines.append(tr("%1: %2 read as %3, not %4 (read in this locale's form, like the "
                            "column's other numbers)")
                             .arg(column, quotedCell(doubt.cell), shownNumber(doubt.local),
                                  shownNumber(doubt.plain)));
        }
    }
    if (!audit.sharedNames.isEmpty())
        lines.append(tr("Some column names are both an item field and a custom field's label. "
                        "If a column fills the wrong field, go back and choose its field:"));
    for (const CSVCellAudit::SharedName &shared : audit.sharedNames) {
        // Columns count from 0 in the code and from 1 for the user. The number is turned into text
        // first so that it can share the one arg() call with the names.
        lines.append(tr("Column %1, \u201c%2\u201d, fills %3; the name is also %4")
                         .arg(QString::number(shared.column + 1),
                              inputColumns().value(shared.column),
                              m_model->fieldDescription(shared.target),
                              m_model->fieldDescription(shared.other)));
    }
    if (!audit.columns.isEmpty())
        lines.append(tr("%n cell(s) cannot be read, and their fields would stay empty:", nullptr,
                        int(audit.total())));
    for (const CSVCellAudit::Column &column : audit.columns) {
        QStringList cells;
        for (const CSVCellAudit::Cell &cell : column.first)
            cells.append(tr("row %1: %2").arg(cell.row).arg(quotedCell(cell.text)));
        // The audit quotes only the first cells of a column but counts them all; the ellipsis
        // shows that there are more.
        if (column.count > column.first.size())
            cells.append(QString(QChar(0x2026)));
        lines.append(tr("\u201c%1\u201d into %2: %n cell(s), %3", nullptr, int(column.count))
                         .arg(inputColumns().value(column.column),
                              m_model->shownTarget(column.target),
                              cells.join(QStringLiteral(", "))));
    }
    for (const qsizetype row : audit.firstNameless)
        lines.append(tr("row %1: no name: not imported").arg(row));
    // Counts only the rows not listed above: with 8 nameless rows and 5 of them listed, it says 3
    // more.
    if (audit.namelessCount > audit.firstNameless.size())
        lines.append(tr("%n more row(s) with no name: not imported", nullptr,
                        int(audit.namelessCount - audit.firstNameless.size())));
    // The button speaks of leaving something out only when the import would do so; for doubts
    // alone it reads "Import Anyway".
    m_importWithoutButton->setText(audit.leavesOut() ? tr("Import Without Them")
                                                     : tr("Import Anyway"));
    m_cellReportLabel->setText(lines.join(QLatin1Char('\n')));
    m_cellReport->show();
}

void CSVImportPanel::fitRowHeights()
{
    QStyleOptionViewItem option;
    // The delegate measures with the font and style of the viewport and, through the rectangle,
    // with the real column width, as it will when it paints.
    option.initFrom(m_mainTableView->viewport());
    option.rect = QRect(0, 0, m_mainTableView->columnWidth(0), CSVMappingDelegate::RowHeight);
    QAbstractItemDelegate *delegate = m_mainTableView->itemDelegate();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const int height = delegate->sizeHint(option, m_model->index(row, 0)).height();
        // A new height can bring up a scroll bar, which may resize the column and call this again.
        // Leaving equal heights alone lets that come to rest.
        if (m_mainTableView->rowHeight(row) != height)
            m_mainTableView->setRowHeight(row, height);
    }
}

void CSVImportPanel::hideCellReport()
{
    m_cellReport->hide();
}

// Reached from importClick when the audit finds nothing, or from the report's button once the user
// has accepted the findings. It does not audit again.
void CSVImportPanel::runImport()
{
    hideCellReport();
    // Replacing takes the records from under every open editor: their changes are settled
    // first, and going back cancels the import.
    if (m_overwriteAllData->isChecked() && !UnsavedChangesQuestion::settleBeforeReplacing())
        return;
    CSVImporter importer(Store::shared());
    // A returned text ends the run here: it is shown, and neither the save nor the success
    // notification follows.
    if (const std::optional<QString> warning =
            importer.importRecords(m_dataLines, inputColumns(), mappedArray(), m_imageFolderURL,
                                   m_dateFormatLabel->text(), m_overwriteAllData->isChecked())) {
        showError(*warning);
        return;
    }
    // Copied out because the importer is a local object and may be gone when the save calls back.
    const int skipped = importer.filesSkipped();
    QPointer<CSVImportPanel> self(this);
    DataSaver::saveBehindOverlay(window(), [self, skipped](const std::optional<QString> &error) {
        if (!self)
            return;
        if (error) {
            self->showError(*error);
            return;
        }
        // Posted only after the save has succeeded, so an observer can take the import as written.
        // It carries the number of skipped files.
        NotificationCenter::defaultCenter().post(Notifications::CSVImporterImport,
                                                 {{filesSkippedKey, skipped}});
    });
}

void CSVImportPanel::cancelClick()
{
    // The panel does not close itself; it only announces the wish, and an observer acts on it.
    NotificationCenter::defaultCenter().post(Notifications::CSVImporterClose);
}

void CSVImportPanel::tableViewSelectionDidChange()
{
    const QModelIndexList rows = m_mainTableView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // Closes the picker of the row selected before, so that no more than one is open.
    dropPicker();
    auto *popover = new Popover(new RecordSelectionPopover, this);
    popover->setCanBecomeKey(true);
    popover->setFillColor(Qt::white);
    popover->setBehavior(ClosesOnOutsideClick);
    const QList<std::shared_ptr<GenericSelectionRecord>> records = prepareDVColumnList();
    // The block keeps its own copy of the list, because it may run after this function has
    // returned. The records were built just now and so carry the current labels.
    popover->setWillShowBlock([records](Popover *shown) {
        auto *list = qobject_cast<RecordSelectionPopover *>(shown->contentWidget());
        if (!list)
            return;
        list->setSelectionRecords(records);
        list->setUnknownImageName(QStringLiteral("Empty"));
        list->setMultiSelect(false);
        list->setViewTitle(tr("Select a field"));
        list->reloadData();
    });
    // Stored before the popover is shown, so that isOwnPicker already knows its notifications.
    m_selectColumnPopover = popover;
    // visualRect is in the viewport's coordinates, so the viewport is the widget to place it
    // against, not the table.
    popover->showRelativeToRect(m_mainTableView->visualRect(rows.first()),
                                m_mainTableView->viewport(), RightEdge);
}

bool CSVImportPanel::isOwnPicker(const Notification &notification) const
{
    // Compares the sender by identity with the content of the open picker. With no picker open the
    // first test fails, and the null pointer is not followed.
    return m_selectColumnPopover &&
           notification.objectIdentity() == m_selectColumnPopover->contentWidget();
}

void CSVImportPanel::genericSelect_Selected(const Notification &notification)
{
    // Only this panel's own picker: other screens' lists report to their own openers.
    if (!isOwnPicker(notification))
        return;
    const auto *list =
        qobject_cast<RecordSelectionPopover *>(m_selectColumnPopover->contentWidget());
    const QModelIndexList rows = m_mainTableView->selectionModel()->selectedRows();
    // A selection that is empty or holds a null record changes no target; the picker is just
    // closed.
    if (list && !list->selectedRecords().isEmpty() && list->selectedRecords().first()) {
        if (rows.isEmpty())
            return;
        // The field's ID goes into the mapping, not its shown name. The model's change signal then
        // hides a report made for the old mapping.
        m_model->setTarget(rows.first().row(), list->selectedRecords().first()->ID);
    }
    dropPicker();
}

void CSVImportPanel::genericSelect_Closed(const Notification &notification)
{
    if (isOwnPicker(notification))
        dropPicker();
}

void CSVImportPanel::dropPicker()
{
    // Deletion is put off because this can run inside a notification the picker's own list has
    // sent; deleting at once would destroy the sender in the middle of its call.
    if (m_selectColumnPopover)
        m_selectColumnPopover->closeAndDeleteLater();
    // The popover lives on for a moment after closing, so the pointer would not turn null by
    // itself yet. Clearing it makes isOwnPicker reject late notifications from it.
    m_selectColumnPopover.clear();
}

Popover *CSVImportPanel::selectColumnPopover() const
{
    // Null while no picker is open.
    return m_selectColumnPopover;
}
