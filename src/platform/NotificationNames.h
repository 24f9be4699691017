/*
 * Gives notifications compile-time constants, so that posters and observers share one spelling,
 * and builds and reads the two flags that may travel with dataReFetched. NotificationCenter
 * compares names by their whole text, case included, so the text and not the identifier decides
 * who is reached. Posters put orderKept() or itemListCurrent() into userInfo, and observers ask
 * isOrderKept() and isItemListCurrent(). Builders and readers repeat the same key strings, which
 * must change together.
 */
#pragma once

#include "platform/NotificationName.h"

#include <QString>
#include <QVariantMap>

// Every notification the screens post and observe, named as the string it stands for.
namespace Notifications {
// Reload everything.
inline constexpr NotificationName dataReFetched{"dataReFetched"};
// dataReFetched's userInfo from a change that only took records out or changed fields no list
// is sorted by: every list is still in order and need not be sorted again.
inline QVariantMap orderKept()
{
    // Only this key goes in, so isItemListCurrent() gives false for the map.
    return {{QStringLiteral("orderKept"), true}};
}
inline bool isOrderKept(const QVariantMap &userInfo)
{
    // value() gives an invalid QVariant for a missing key and toBool() turns that into false, so a
    // post with an empty userInfo promises nothing about the order.
    return userInfo.value(QStringLiteral("orderKept")).toBool();
}
// dataReFetched's userInfo from a command of the item screen that brought the item list up to
// date as it changed the records, before the save: that list need neither judge its rows nor
// sort again. `orderKept` as orderKept() says for the other lists.
inline QVariantMap itemListCurrent(bool orderKept = true)
{
    // Both keys are written even when orderKept is false: itemListCurrent(false) reads as
    // isItemListCurrent() true and isOrderKept() false, so the item list is spared while the other
    // lists cannot rely on their order. Without an argument both read as true.
    return {{QStringLiteral("orderKept"), orderKept}, {QStringLiteral("itemListCurrent"), true}};
}
inline bool isItemListCurrent(const QVariantMap &userInfo)
{
    // False for a map from orderKept() as well as for an empty one, since neither holds the key.
    return userInfo.value(QStringLiteral("itemListCurrent")).toBool();
}

// Items and the item screen.
inline constexpr NotificationName AddNewRecord{"AddNewRecord"};
// The constructor takes the length from the literal's array less its closing NUL: here an array of
// 18 gives a name of 17 characters.
inline constexpr NotificationName AssetCategorySave{"AssetCategorySave"};
inline constexpr NotificationName NewInventoryRecordSave{"NewInventoryRecordSave"};
inline constexpr NotificationName CategoryDelete{"CategoryDelete"};
inline constexpr NotificationName CategoryDuplicate{"CategoryDuplicate"};
inline constexpr NotificationName CategoryValueEditFinished{"CategoryValueEditFinished"};
inline constexpr NotificationName TableTextFieldEditFinished{"TableTextFieldEditFinished"};
// A name apart from PieChartItemFilterChangeEvent: the whole text is compared, so an observer of
// one is not called for the other.
inline constexpr NotificationName ItemFilterChangeEvent{"ItemFilterChangeEvent"};
inline constexpr NotificationName JumpToItem{"JumpToItem"};

// Item records.
inline constexpr NotificationName ClaimSave{"ClaimSave"};
inline constexpr NotificationName ClaimDelete{"ClaimDelete"};
inline constexpr NotificationName DocRecordSave{"DocRecordSave"};
// Files of documents written anew under their old names; "paths" holds them.
inline constexpr NotificationName DocumentFilesRewritten{"DocumentFilesRewritten"};
// LocDocDelete ends in this text and DocDeleteFromAlbum begins with it, yet both are names of
// their own and do not reach its observers.
inline constexpr NotificationName DocDelete{"DocDelete"};
inline constexpr NotificationName DeleteDocAssociatedFile{"DeleteDocAssociatedFile"};
inline constexpr NotificationName EventsSave{"EventsSave"};
inline constexpr NotificationName EventsDelete{"EventsDelete"};
inline constexpr NotificationName InsuranceSave{"InsuranceSave"};
inline constexpr NotificationName InsuranceDelete{"InsuranceDelete"};
inline constexpr NotificationName JournalCategorySave{"JournalCategorySave"};
inline constexpr NotificationName JournalDelete{"JournalDelete"};
inline constexpr NotificationName LoanCategorySave{"LoanCategorySave"};
// Not the same as LoanDeleted: an observer of that name hears nothing when only this one is
// posted.
inline constexpr NotificationName LoanDeleteRequest{"LoanDeleteRequest"};
inline constexpr NotificationName LoanDeleted{"LoanDeleted"};
inline constexpr NotificationName LoansUpdated{"LoansUpdated"};
// The small first letter counts, because names are compared with their case.
inline constexpr NotificationName imageCaptureDone{"imageCaptureDone"};
inline constexpr NotificationName imageCaptureModifyDone{"imageCaptureModifyDone"};

// Locations.
inline constexpr NotificationName LocRecordSave{"LocRecordSave"};
inline constexpr NotificationName LocDelete{"LocDelete"};
inline constexpr NotificationName LocDocRecordSave{"LocDocRecordSave"};
inline constexpr NotificationName LocDocDelete{"LocDocDelete"};
inline constexpr NotificationName DeleteLocDocAssociatedFile{"DeleteLocDocAssociatedFile"};
inline constexpr NotificationName imageLocCaptureDone{"imageLocCaptureDone"};
inline constexpr NotificationName imageLocCaptureModifyDone{"imageLocCaptureModifyDone"};
inline constexpr NotificationName proplogRecordSaved{"proplogRecordSaved"};

// Rooms, collections, contacts, tags, packing lists.
inline constexpr NotificationName RoomsSave{"RoomsSave"};
inline constexpr NotificationName RoomsDelete{"RoomsDelete"};
inline constexpr NotificationName CollectionsSave{"CollectionsSave"};
inline constexpr NotificationName CollectionsDelete{"CollectionsDelete"};
inline constexpr NotificationName ContactsSave{"ContactsSave"};
inline constexpr NotificationName ContactsDelete{"ContactsDelete"};
inline constexpr NotificationName TagRecordSave{"TagRecordSave"};
inline constexpr NotificationName TagDelete{"TagDelete"};
inline constexpr NotificationName PListRecordSave{"PListRecordSave"};
inline constexpr NotificationName PListDelete{"PListDelete"};

// Selection lists.
inline constexpr NotificationName GenericSelectSelected{"GenericSelectSelected"};
inline constexpr NotificationName GenericSelectClosed{"GenericSelectClosed"};

// Dashboard and charts.
inline constexpr NotificationName DashboardEventChange{"DashboardEventChange"};
inline constexpr NotificationName DashboardInsuranceChange{"DashboardInsuranceChange"};
inline constexpr NotificationName LineChartSettingsChange{"LineChartSettingsChange"};
inline constexpr NotificationName PlotSymbol{"PlotSymbol"};
inline constexpr NotificationName AreaChart{"AreaChart"};
inline constexpr NotificationName LineWidth{"LineWidth"};
inline constexpr NotificationName PieChartSettingsChange{"PieChartSettingsChange"};
inline constexpr NotificationName PieChartItemFilterChangeEvent{"PieChartItemFilterChangeEvent"};
inline constexpr NotificationName TagFilterChanged{"TagFilterChanged"};
inline constexpr NotificationName BigPieChartViewResized{"BigPieChartViewResized"};
// This and the three names with a suffix are four separate texts. Nothing matches by prefix, so
// observing PieRotation does not bring PieRotation_A, PieRotation_KS or PieRotation_L; an observer
// of several has to be added once for each.
inline constexpr NotificationName PieRotation{"PieRotation"};
inline constexpr NotificationName PieRotation_A{"PieRotation_A"};
inline constexpr NotificationName PieRotation_KS{"PieRotation_KS"};
inline constexpr NotificationName PieRotation_L{"PieRotation_L"};
inline constexpr NotificationName ZedazazMouseHit{"ZedazazMouseHit"};
inline constexpr NotificationName KS_SHOW_DETAILS{"KS_SHOW_DETAILS"};
inline constexpr NotificationName ksRecordSave{"ksRecordSave"};
inline constexpr NotificationName ksRecordDelete{"ksRecordDelete"};

// Reports and printing.
inline constexpr NotificationName ReportsViewResized{"ReportsViewResized"};
inline constexpr NotificationName PrintNotification{"PrintNotification"};
inline constexpr NotificationName ksPrintClose{"ksPrintClose"};

// Import, export, backup.
inline constexpr NotificationName CSVImporterClose{"CSVImporterClose"};
inline constexpr NotificationName CSVImporterImport{"CSVImporterImport"};
inline constexpr NotificationName BULKImporterClose{"BULKImporterClose"};
inline constexpr NotificationName BULKImporterImport{"BULKImporterImport"};
inline constexpr NotificationName DeleteAllROVEDData{"DeleteAllROVEDData"};
inline constexpr NotificationName RestoreAllROVEDData{"RestoreAllROVEDData"};
inline constexpr NotificationName ImportNewROVEDData{"ImportNewROVEDData"};
inline constexpr NotificationName StoreSwitchConfirmed{"StoreSwitchConfirmed"};

// Album and images.
inline constexpr NotificationName albumSearchSettingsChanged{"albumSearchSettingsChanged"};
inline constexpr NotificationName DocDeleteFromAlbum{"DocDeleteFromAlbum"};
// One letter apart from DocDeleteFromAlbum. Both are valid constants, so the compiler does not
// notice one used for the other.
inline constexpr NotificationName DocsDeleteFromAlbum{"DocsDeleteFromAlbum"};
inline constexpr NotificationName DocsExportFromAlbum{"DocsExportFromAlbum"};
// The unusual capitals stand in the identifier and the text alike; a QString compared with this
// name must spell them the same way.
inline constexpr NotificationName ImageCLoseConfirm{"ImageCLoseConfirm"};

// Settings, appearance, exchange rates.
inline constexpr NotificationName ApPSettingsChanged{"ApPSettingsChanged"};
inline constexpr NotificationName CustmAppearanceChanged{"CustmAppearanceChanged"};
inline constexpr NotificationName AppleInterfaceThemeChangedNotification{
    "AppleInterfaceThemeChangedNotification"};
inline constexpr NotificationName ExchangeRateFetchAgain{"ExchangeRateFetchAgain"};
inline constexpr NotificationName ExchangeRateParserDone{"ExchangeRateParserDone"};
} // namespace Notifications
