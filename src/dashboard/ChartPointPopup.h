#pragma once

#include "widgets/TitleBarButton.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;

// The content of the popover at a selected chart point, bar or slice: an amount in the
// element's colour, the period or name below it, and on request an info button that asks
// for the shown month's monthly value record.
class ChartPointPopup : public QWidget
{
    Q_OBJECT
public:
    explicit ChartPointPopup(QWidget *parent = nullptr);

    // Only heeded before the view loads.
    void setInfoFlag(bool infoFlag) { m_infoFlag = infoFlag; }
    bool infoFlag() const { return m_infoFlag; }
    // Builds the view once; the first filling or showing does it.
    void loadView();
    bool isViewLoaded() const { return m_viewLoaded; }

    void setValuesWithIntAmount(const QString &amount, int year, int month, const QColor &color);
    void setValuesWithAmount(const QString &amount, const QString &year, const QString &month,
                             const QColor &color);

    int year() const { return m_year; }
    int month() const { return m_month; }
    QLabel *amountCtl() const { return m_amountCtl; }
    QLabel *monthCtl() const { return m_monthCtl; }
    TitleBarButton *infoABoutButton() const { return m_infoABoutButton; }

    void infoABoutButtonHandler();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setAmount(const QString &amount, const QColor &color);

    bool m_infoFlag = false;
    bool m_viewLoaded = false;
    int m_year = 0;
    int m_month = 0;
    QLabel *m_amountCtl = nullptr;
    QLabel *m_monthCtl = nullptr;
    QPointer<TitleBarButton> m_infoABoutButton;
};
