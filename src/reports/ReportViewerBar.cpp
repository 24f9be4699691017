/*
 * Builds the viewer's toolbar as a single row: paging, zoom and page layout buttons at the start,
 * output buttons at the far end. It only creates and places the controls; no clicks are connected
 * and no page number is filled in here.
 */
#include "reports/ReportViewerBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// The object name lets style sheets and findChild reach the button without its translated text.
QToolButton *button(QWidget *parent, const QString &text, const QString &tip,
                    const QString &objectName)
{
    auto *result = new QToolButton(parent);
    result->setText(text);
    result->setToolTip(tip);
    result->setObjectName(objectName);
    result->setAutoRaise(true);
    return result;
}

} // namespace

// Every control is created with the bar as its parent, so Qt deletes them together with it.
ReportViewerBar::ReportViewerBar(QWidget *parent)
    : QWidget(parent),
      pageUpButton(button(this, QStringLiteral("▲"), tr("Previous page"), "pageUpButton")),
      pageDnButton(button(this, QStringLiteral("▼"), tr("Next page"), "pageDnButton")),
      pageLabel(new QLabel(tr("Page"), this)), pageNumberLabel(new QLabel(this)),
      zoomInBtn(button(this, QStringLiteral("+"), tr("Zoom in"), "zoomInBtn")),
      zoomOneBtn(button(this, QStringLiteral("1:1"), tr("Actual size"), "zoomOneBtn")),
      zoomOutBtn(button(this, QStringLiteral("−"), tr("Zoom out"), "zoomOutBtn")),
      singlePageViewBtn(button(this, tr("Single"), tr("Single page"), "singlePageViewBtn")),
      doublePageViewBtn(button(this, tr("Two Pages"), tr("Two pages"), "doublePageViewBtn")),
      printButton(button(this, tr("Print"), tr("Print the report"), "printButton")),
      savePdfToFile(button(this, tr("Save"), tr("Save the report as a PDF file"), "savePdfToFile")),
      emailReport(button(this, tr("E-mail"), tr("Send the report by e-mail"), "emailReport"))
{
    pageNumberLabel->setObjectName(QStringLiteral("pageNumberLabel"));
    // Leaves room for four digits, so going from page 9 to page 10 does not shift the buttons
    // after the number.
    pageNumberLabel->setMinimumWidth(pageNumberLabel->fontMetrics().horizontalAdvance("0000"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    // The order of this list is the order on screen.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             pageUpButton, pageDnButton, pageLabel, pageNumberLabel, zoomInBtn, zoomOneBtn,
             zoomOutBtn, singlePageViewBtn, doublePageViewBtn}) {
        layout->addWidget(widget);
    }
    // The stretch takes up the spare width and pushes the three output buttons to the end.
    layout->addStretch(1);
    layout->addWidget(printButton);
    layout->addWidget(savePdfToFile);
    layout->addWidget(emailReport);
}
