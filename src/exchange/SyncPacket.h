#pragma once

#include "model/CompanionItem.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

class StoreRoot;

// The data exchanged with the companion application: the outgoing inventory snapshot and an
// item coming back with its photos. Only the format lives here; nothing sends or receives it.
namespace SyncPacket {

// Dates travel as local time in this form; the final Z is a literal letter.
QString dateText(const QDateTime &date);
// An invalid date for text that does not match the form exactly (milliseconds included); the
// data file's form, read the same way.
QDateTime dateFromText(const QString &text);

// The outgoing packet: the version, every item with its main fields, and all tags, rooms,
// collections and locations, as compact UTF-8 JSON. No documents or image data.
QByteArray generateBonjourSyncPacketForIOS(const StoreRoot &root);

// Reads an item returned by the device. None when the data is not a JSON object; `error` is
// then still empty. Members of a wrong kind, bad Base64 and malformed dates leave their field
// empty.
std::optional<CompanionItem> openBackSyncFromData(const QByteArray &data, QString &error);
// The record as compact JSON in the form the reader takes.
QByteArray toJSON(const CompanionItem &item);

} // namespace SyncPacket
