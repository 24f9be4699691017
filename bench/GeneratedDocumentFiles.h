#pragma once

#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

class StoreRoot;

// Gives every document record of a generated data set a real file and thumbnail in the
// documents folder, named and made as the program names and makes them: photos as JPEG (a
// camera snapshot now and then as PNG), receipts, manuals, deeds and policies as one-page
// PDFs, and thumbnails made from the files by the program's own previewer. Contacts with a
// photo get a real portrait. A bounded number of distinct files is drawn; the other records
// get hard links to them, so that every record names its own file while 100,000 items take
// no more disk than a few hundred pictures. The same seed gives the same files. Needs a
// QGuiApplication.
class GeneratedDocumentFiles
{
public:
    struct Options
    {
        QSize photoSize{640, 480};
        int distinctPhotos = 300;
        int distinctPages = 25; // of each kind of PDF
    };

    struct Written
    {
        int records = 0;  // document records that now name a file
        int distinct = 0; // files drawn, thumbnails not counted
        qint64 bytes = 0; // on disk for the drawn files and their thumbnails
    };

    GeneratedDocumentFiles(quint64 seed, const Options &options);

    // Writes into DataFolder::documentsPath() and points the records at the files; the error
    // text, or nothing.
    std::optional<QString> write(StoreRoot &model);
    const Written &written() const { return m_written; }

private:
    enum class Kind { Photo, Receipt, Manual, Deed, Policy, Count };
    struct Made
    {
        QString file;
        QString thumbnail;
    };
    struct Paths
    {
        QString file;
        QString thumbnail;
    };

    template <typename Document> std::optional<QString> place(Document &document, Kind kind);
    std::optional<QString> draw(const QString &ID, Kind kind, int slot, const QDateTime &date,
                                Paths &paths);
    std::optional<QString> link(const Made &made, const QString &ID, Paths &paths);

    quint64 m_seed;
    Options m_options;
    std::array<QList<Made>, std::size_t(Kind::Count)> m_made;
    std::array<int, std::size_t(Kind::Count)> m_used{};
    Written m_written;
};
