#include "platform/LocalTimeZone.h"

#include <cstdlib>
#include <ctime>

namespace LocalTimeZone {

void pinForProcess()
{
    // The leading colon tells the library to read a zone file, not to parse a rule.
    if (!std::getenv("TZ") && ::setenv("TZ", ":/etc/localtime", 0) == 0)
        ::tzset();
}

} // namespace LocalTimeZone
