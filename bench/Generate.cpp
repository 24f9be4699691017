// stowbook-generate N OUT [SEED] [--files FOLDER [--photo-size WxH] [--distinct-photos K]]:
// writes a realistic data file of N items, the same bytes for the same N and seed. With
// --files, every document record gets a real file and thumbnail in FOLDER, the documents
// folder of the program (which reads its data file from FOLDER/Stowbook.json): photos of
// WxH pixels (640x480 unless told; a camera's is about 4032x3024), K of them distinct (300
// unless told) and the rest hard links to those.

#include "DataGenerator.h"
#include "GeneratedDocumentFiles.h"
#include "model/RecordMapper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <memory>

namespace {

struct Arguments
{
    int items = -1;
    QString out;
    quint64 seed = DataGenerator::DefaultSeed;
    QString filesFolder;
    GeneratedDocumentFiles::Options files;
};

QSize parseSize(const QString &text)
{
    const QStringList parts = text.split(u'x');
    bool widthOk = false;
    bool heightOk = false;
    const QSize size = parts.size() == 2
                           ? QSize(parts.at(0).toInt(&widthOk), parts.at(1).toInt(&heightOk))
                           : QSize();
    return widthOk && heightOk && size.width() > 0 && size.height() > 0 && size.width() <= 20000 &&
                   size.height() <= 20000
               ? size
               : QSize();
}

// False on anything it does not understand.
bool parse(int argc, char **argv, Arguments &arguments)
{
    QStringList positional;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const bool hasValue = i + 1 < argc;
        if (argument == QLatin1String("--files") && hasValue) {
            arguments.filesFolder = QString::fromLocal8Bit(argv[++i]);
        } else if (argument == QLatin1String("--photo-size") && hasValue) {
            arguments.files.photoSize = parseSize(QString::fromLocal8Bit(argv[++i]));
            if (!arguments.files.photoSize.isValid())
                return false;
        } else if (argument == QLatin1String("--distinct-photos") && hasValue) {
            bool ok = false;
            arguments.files.distinctPhotos = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            if (!ok || arguments.files.distinctPhotos < 1)
                return false;
        } else if (argument.startsWith(QLatin1String("--"))) {
            return false;
        } else {
            positional.append(argument);
        }
    }
    if (positional.size() != 2 && positional.size() != 3)
        return false;
    bool countOk = false;
    arguments.items = positional.at(0).toInt(&countOk);
    arguments.out = positional.at(1);
    bool seedOk = true;
    if (positional.size() == 3)
        arguments.seed = positional.at(2).toULongLong(&seedOk, 0);
    return countOk && arguments.items >= 0 && seedOk && !arguments.out.isEmpty();
}

} // namespace

int main(int argc, char **argv)
{
    Arguments arguments;
    if (!parse(argc, argv, arguments)) {
        std::fprintf(stderr,
                     "usage: %s N OUT [SEED] [--files FOLDER [--photo-size WxH] "
                     "[--distinct-photos K]]\n"
                     "N is a whole number of items, SEED a number\n",
                     argc > 0 ? argv[0] : "stowbook-generate");
        return 2;
    }

    QElapsedTimer timer;
    timer.start();
    const std::shared_ptr<StoreRoot> model =
        DataGenerator(arguments.seed).generate(arguments.items);

    std::unique_ptr<QGuiApplication> application;
    if (!arguments.filesFolder.isEmpty()) {
        // Drawing text needs the GUI's fonts, but no screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The files go where the program looks for them, named as it names them.
        qputenv("STOWBOOK_DOCUMENTS",
                QFile::encodeName(QDir(arguments.filesFolder).absolutePath()));
        application = std::make_unique<QGuiApplication>(argc, argv);
        GeneratedDocumentFiles files(arguments.seed, arguments.files);
        if (const std::optional<QString> error = files.write(*model)) {
            std::fprintf(stderr, "%s\n", qPrintable(*error));
            return 1;
        }
        const GeneratedDocumentFiles::Written &written = files.written();
        std::printf("%d document files, %d of them drawn, %.1f MB with thumbnails\n",
                    written.records, written.distinct, double(written.bytes) / 1e6);
    }

    const QByteArray bytes = RecordMapper::toJson(*model);
    QSaveFile file(arguments.out);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(arguments.out), qPrintable(file.errorString()));
        return 1;
    }
    std::printf("%d items, %lld bytes, %.1f s\n", arguments.items,
                static_cast<long long>(bytes.size()), double(timer.elapsed()) / 1000.0);
    return 0;
}
