#pragma once
// The process's time zone set for a while, for tests of dates under a zone
// with summer time.

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace testsupport {

// Sets the process's time zone (TZ) while it lives, and puts back the one
// before.
class TimeZone {
public:
    explicit TimeZone(const char *zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_before(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZone()
    {
        if (m_had)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone &) = delete;
    TimeZone &operator=(const TimeZone &) = delete;

private:
    bool m_had;
    QByteArray m_before;
};

} // namespace testsupport
