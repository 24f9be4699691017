// Feeds arbitrary bytes to the data file reader. Beyond never crashing, whatever it reads must
// write back into a file that reads again whole and equal.

#include "model/RecordMapper.h"
#include "model/StoreRoot.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Dates are wall-clock times; one fixed zone keeps every run alike.
    setenv("TZ", "UTC", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    QStringList log;
    const auto model = RecordMapper::fromJson<StoreRoot>(bytes, &error, &log);
    if (!model)
        return 0;
    const QByteArray written = RecordMapper::toJson(*model);
    RecordMapper::ReadIssues issues;
    const auto again = RecordMapper::fromJson<StoreRoot>(written, &error, nullptr, &issues);
    if (!again || issues.any() || !again->isEqual(*model) ||
        RecordMapper::toJson(*again) != written)
        std::abort();
    return 0;
}
