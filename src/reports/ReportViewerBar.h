#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The row of viewer buttons with the page label: the same for the report screen's viewer and
// the stand-alone viewer. Only the controls; the viewers decide what they do.
class ReportViewerBar : public QWidget
{
    Q_OBJECT
public:
    explicit ReportViewerBar(QWidget *parent = nullptr);

    QToolButton *pageUpButton;
    QToolButton *pageDnButton;
    QLabel *pageLabel;
    QLabel *pageNumberLabel;
    QToolButton *zoomInBtn;
    QToolButton *zoomOneBtn;
    QToolButton *zoomOutBtn;
    QToolButton *singlePageViewBtn;
    QToolButton *doublePageViewBtn;
    QToolButton *printButton;
    QToolButton *savePdfToFile;
    QToolButton *emailReport;
};
