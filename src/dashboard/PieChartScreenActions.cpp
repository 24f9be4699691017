// The value-distribution screen's actions, notification handlers and popovers.
#include "dashboard/PieChartScreen.h"

#include "dashboard/ChartPointPopup.h"
#include "dashboard/MonthSummaryPanel.h"
#include "dashboard/PieChartFilterPopover.h"
#include "dashboard/PieChartHost.h"
#include "dashboard/PieChartLabels.h"
#include "model/Collection.h"
#include "model/ItemMonthValue.h"
#include "model/Location.h"
#include "model/Room.h"
#include "model/Store.h"
#include "model/Tag.h"
#include "platform/NotificationCenter.h"
#include "widgets/Popover.h"
#include "widgets/SegmentedControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSlider>

#include <cmath>
#include <numbers>

namespace {
template <typename T> QString idOf(const std::shared_ptr<T> &record)
{
    return record ? record->ID : QString();
}

double degreesToRadians(double degrees)
{
    return degrees / 180 * std::numbers::pi;
}
} // namespace

void PieChartScreen::setFilterButtonStatus(QPushButton *button, bool filterIsOn)
{
    // Tolerates a null button, for which nothing happens.
    if (!button)
        return;
    QFont font = button->font();
    font.setBold(filterIsOn);
    // 12 * 0.75 gives 9 points in both states, so a change of filter alters only weight and
    // colour.
    font.setPointSizeF(12 * 0.75);
    button->setFont(font);
    // Works on a copy of the button's palette, so the roles other than the text colour survive.
    // The plain colour is looked up in the application palette at the time of the call.
    QPalette palette = button->palette();
    const QColor colour = filterIsOn ? QColor::fromRgbF(0.93f, 0.69f, 0.35f, 1.0f)
                                     : QApplication::palette().color(QPalette::PlaceholderText);
    palette.setColor(QPalette::ButtonText, colour);
    button->setPalette(palette);
}

// --- settings ---

void PieChartScreen::loadPieChartSettings()
{
    m_displayCategoryNameInLabel = PieChartSettings::nameInLabel();
    m_pieChartLabelStyle = PieChartSettings::labelType();
    // The segments stand in the order of LabelType, so the enum value is also the segment index:
    // NoValue 0, Amount 1, Share 2.
    m_amountDisplayMOdeCtl->setSelectedSegment(int(m_pieChartLabelStyle));
}

// Brings colours and label settings up to date after a change of palette or theme. The reload
// comes last so that it runs with the rebuilt colour dictionary and the freshly read label fields.
void PieChartScreen::pieChartSettingsChange()
{
    m_data.setColorDictionary();
    loadPieChartSettings();
    reloadGraph();
}

void PieChartScreen::categoryDisplayModeChanged()
{
    // The choice goes out to the defaults and comes back through loadPieChartSettings(), so the
    // label field has a single way in, with the range check of labelType() on it. The colours are
    // not affected and are not rebuilt.
    PieChartSettings::storeLabelType(m_amountDisplayMOdeCtl->selectedSegment());
    loadPieChartSettings();
    reloadGraph();
}

void PieChartScreen::multiColorChanged()
{
    // The stored setting is the inverse of the box: ticked means many colours and stores false,
    // unticked means green shades and stores true.
    const bool greenShades = !m_multiColorCheck->isChecked();
    // The data must learn the scheme before pieChartSettingsChange(), which rebuilds the colours
    // but does not pass the scheme on itself.
    m_data.setGreenOrRedShadeColorScheme(greenShades);
    PieChartSettings::storeGreenShades(greenShades);
    pieChartSettingsChange();
}

void PieChartScreen::showArchivedChanged()
{
    // A ticked box hides the archived items, whatever the control is called; the same sense is
    // stored.
    const bool hide = m_showArchivedCheck->isChecked();
    m_data.setHideArchivedItems(hide);
    PieChartSettings::storeHideArchivedItems(hide);
    // The switch changes which items count, so the filter runs again before the graph reloads.
    m_data.ApplyFilter();
    reloadGraph();
}

void PieChartScreen::darkModeChanged()
{
    pieChartSettingsChange();
    reloadGraph();
}

void PieChartScreen::ksDataReFetchedHandler()
{
    // Colours included.
    m_data.takeSourceRecord();
    reloadGraph();
}

// --- rotation and size ---

void PieChartScreen::rotationChanged()
{
    // The slider gives an absolute angle in whole degrees: 90 sets the start angle to about 1.571
    // radians, whatever it was before.
    setStartAngle(degreesToRadians(m_rotationSliderCtl->value()));
}

void PieChartScreen::pieChartRotated_A(const Notification &notification)
{
    // The notification carries a step in degrees, which is added to the present angle, where the
    // slider replaces it. From 1.571 radians a step of 10 leads to about 1.745. A null pointer
    // leaves the pie alone.
    const auto degrees = notification.object<std::shared_ptr<double>>();
    if (!degrees)
        return;
    setStartAngle(startAngle() + degreesToRadians(*degrees));
}

// Follows a press, its drags and its release. The press notes an angle, each drag turns the pie by
// the change since the event before it, and the release stores the result. Whether a drag may turn
// the pie depends on m_currentPlot, which the slice callbacks set.
void PieChartScreen::mouseHit(const Notification &notification)
{
    const QVariantMap &info = notification.userInfo();
    const QString type = info.value(QStringLiteral("type")).toString();
    const QPointF at(info.value(QStringLiteral("x")).toDouble(),
                     info.value(QStringLiteral("y")).toDouble());
    // A plain move only records the pointer, so it returns before the geometry is worked out.
    if (type == QLatin1String("mouseMoved")) {
        m_lastMousePosition = at;
        return;
    }
    // Only the size is needed, since the event's x and y count from the plot area's lower left
    // corner. An area of 400 by 300 with the anchor at one half puts the centre at (200, 150).
    const QSizeF area = m_hostViewA->graph().space.plotArea().size();
    const PlotStyle *pie = m_hostViewA->graph().plot(pieChartA);
    const QPointF anchor = pie ? pie->centerAnchor : QPointF(0.5, 0.5);
    const QPointF centre(anchor.x() * area.width(), anchor.y() * area.height());
    // Radians counter-clockwise from the right, since y grows upwards here. The result jumps by a
    // whole turn where a drag crosses the left side, which leaves the pie pointing the same way.
    const auto angleAt = [&centre](const QPointF &point) {
        return std::atan2(point.y() - centre.y(), point.x() - centre.x());
    };
    if (type == QLatin1String("mouseDown")) {
        m_lastMousePosition = at;
        m_lastAngle = angleAt(at);
    } else if (type == QLatin1String("mouseDragged")) {
        m_lastMousePosition = at;
        const double angle = angleAt(at);
        // Only a drag that began on a slice turns the pie.
        if (m_currentPlot)
            setStartAngle(startAngle() + angle - m_lastAngle);
        // Moves on even when no slice is held, so a step is measured from the previous event and
        // not from the press: angles 0.2, 0.3 and 0.5 turn the pie by 0.1 and then 0.2.
        m_lastAngle = angle;
    } else if (type == QLatin1String("mouseUp")) {
        // The release ends the hold on the slice, so later drags need a new press on one. Storing
        // here writes the defaults once a release instead of at each movement.
        m_currentPlot.reset();
        PieChartSettings::storeRotation(startAngle());
    }
}

void PieChartScreen::viewHasResized()
{
    PlotStyle *pie = m_hostViewA->graph().plot(pieChartA);
    if (!pie)
        return;
    // The hole is derived from the outer radius, so the ring keeps its proportions at any size:
    // 200 outside gives 80 inside.
    pie->pieRadius = hostRadius();
    // A ring rather than a full disc.
    pie->pieInnerRadius = pie->pieRadius / 2.5;
    m_hostViewA->update();
}

// --- slices and popovers ---

void PieChartScreen::sliceTouchDown(const QString &plot, int)
{
    // Marks the press as begun on a slice, which lets the drag branch of mouseHit() turn the pie.
    m_currentPlot = plot;
}

void PieChartScreen::sliceWasSelected(const QString &plot, int index)
{
    m_currentPlot = plot;
    // The pointer is cleared by hand because deletion comes later: until then the QPointer would
    // still hold the old popover, and the test below would reuse it.
    if (m_pointAnnotationPopover && m_pointAnnotationPopover->isShown()) {
        m_pointAnnotationPopover->closeAndDeleteLater();
        m_pointAnnotationPopover = nullptr;
    }
    // Both texts stay empty when the index has no slice; the popover opens all the same.
    QString name;
    QString amount;
    if (const PieChartData::Slice *slice = m_data.slice(index)) {
        name = PieChartLabels::popoverName(
            Store::shared().getInventoryItemNameFromID(slice->entry->categoryID));
        amount = PieChartLabels::popoverAmount(slice->value, m_data.share(index));
    }
    const QColor colour = QColor::fromRgbF(0.28f, 0.73f, 0.24f, 1.0f);
    if (!m_pointAnnotationPopover) {
        m_pointAnnotationPopover = new Popover(new ChartPointPopup, this);
        m_pointAnnotationPopover->setCanBecomeKey(true);
        m_pointAnnotationPopover->setFillColor(Qt::white);
    }
    m_pointAnnotationPopover->setBehavior(ClosesOnOutsideClick);
    // Captures copies, since the popover keeps the block and may run it after this method has
    // returned. Setting it anew gives a reused popover the texts of the present slice.
    m_pointAnnotationPopover->setWillShowBlock([amount, name, colour](Popover *popover) {
        if (auto *content = qobject_cast<ChartPointPopup *>(popover->contentWidget()))
            content->setValuesWithAmount(amount, QString(), name, colour);
    });
    m_pointAnnotationPopover->setDidShowBlock({});
    m_pointAnnotationPopover->setWillCloseBlock({});
    m_pointAnnotationPopover->setDidCloseBlock({});
    // Just above the pointer where the press landed; chosen by key, at the slice's rim.
    const QRectF area = m_hostViewA->graph().space.plotArea();
    // The pointer's position has y growing upwards from the plot area's bottom, while widget
    // pixels grow downwards: with the bottom at 320, a y of 100 becomes pixel 220.
    const QPoint pixel =
        m_hostViewA->isActivatingByKey()
            ? (m_hostViewA->elementAnchor({plot, index}) + QPointF(0, 10)).toPoint()
            : QPoint(int(area.left()) + int(m_lastMousePosition.x()),
                     int(area.bottom()) - int(m_lastMousePosition.y()));
    const QPoint at = m_hostViewA->mapTo(this, pixel);
    // The target is 10 pixels square and lies 5 to 15 pixels above the point. For a choice by key
    // the 10 added to the anchor cancels that, which centres the target on the anchor.
    m_pointAnnotationPopover->showRelativeToRect(QRect(at.x() - 5, at.y() - 15, 10, 10), this,
                                                 TopEdge);
}

QString PieChartScreen::accessibleTextForRecord(const QString &plot, int index) const
{
    // Another plot's name or an index without a slice gives an empty text. Otherwise the amount is
    // worded by the same function as in the popover.
    const PieChartData::Slice *slice = plot == pieChartA ? m_data.slice(index) : nullptr;
    if (!slice)
        return QString();
    return tr("%1: %2").arg(Store::shared().getInventoryItemNameFromID(slice->entry->categoryID),
                            PieChartLabels::popoverAmount(slice->value, m_data.share(index)));
}

void PieChartScreen::filterButtonAction()
{
    // The button works as a toggle: pressed while the popover is shown, it only closes it.
    if (m_filterPopover && m_filterPopover->isShown()) {
        m_filterPopover->closeAndDeleteLater();
        m_filterPopover = nullptr;
        return;
    }
    if (m_filterPopover)
        m_filterPopover->deleteLater();
    // A new filter popover for every opening reads the stored filters afresh.
    m_filterPopover = new Popover(new PieChartFilterPopover, this);
    m_filterPopover->setForgottenWhenClosed(true);
    m_filterPopover->setCanBecomeKey(true);
    m_filterPopover->setFillColor(Qt::white);
    m_filterPopover->setBehavior(ClosesOnOutsideClick);
    m_filterPopover->showRelativeToRect(m_filterButton->rect(), m_filterButton, TopEdge);
}

void PieChartScreen::filterChangeHandler()
{
    // The choice is read from the popover's own rows, so without a popover the filters stay as
    // they are.
    const auto *content =
        m_filterPopover ? qobject_cast<PieChartFilterPopover *>(m_filterPopover->contentWidget())
                        : nullptr;
    if (!content)
        return;
    // Filled by position, in the order storedFilters() also uses. All four are strings, so a
    // swapped pair would still compile. A row without a record gives a null ID, and storeFilters()
    // then removes its key.
    const PieChartData::Filters filters{
        idOf(content->selectedLocationRow()), idOf(content->selectedRoomRow()),
        idOf(content->selectedCollectionRow()), idOf(content->selectedTagRow())};
    m_data.setFilters(filters);
    PieChartSettings::storeFilters(filters);
    setFilterButtonStatus(m_filterButton, filters.any());
    // The data needs the new filters before it can apply them, and the graph reloads only after
    // that.
    m_data.ApplyFilter();
    reloadGraph();
}

void PieChartScreen::chartMenuHandler()
{
    // The chart has no menu content; a menu popover shown is closed.
    if (m_menuPopover && m_menuPopover->isShown()) {
        m_menuPopover->closeAndDeleteLater();
        m_menuPopover = nullptr;
    }
}

void PieChartScreen::printChartA()
{
    // a failed job was shown to the user; a cancel needs no word
    (void)MonthSummaryPanel::GenericPrint(m_hostViewA, 40, 200, 10, 10, false);
}

void PieChartScreen::copyChartToClipboardA()
{
    // the clipboard keeps what it held; there is no message for this
    (void)MonthSummaryPanel::GenericChartToClipboard(m_hostViewA);
}
