#pragma once
// The most memory this process has held (its peak resident set), to show
// that something stays within a bound. start() sets the peak back to what
// the process holds now, where the system allows it (Linux's clear_refs);
// elsewhere the peak so far counts as the start, which only makes a test
// stricter than it has to be.
//
//   testsupport::PeakMemory peak;
//   peak.start();
//   ...                      // the work to measure
//   EXPECT_LT(peak.growth(), 64 << 20);

#include <QByteArray>
#include <QFile>

#include <algorithm>

namespace testsupport {

class PeakMemory {
public:
    // The process's peak resident set in bytes (VmHWM), 0 when unknown.
    static qint64 peakBytes() { return statusBytes("VmHWM:"); }
    // What it holds now (VmRSS).
    static qint64 residentBytes() { return statusBytes("VmRSS:"); }

    void start()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5"); // sets the peak back to the resident set
        clear.close();
        m_start = peakBytes();
    }

    // How far the peak rose above the start.
    qint64 growth() const { return std::max<qint64>(0, peakBytes() - m_start); }

private:
    static qint64 statusBytes(const char *key)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith(key))
                return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toLongLong() * 1024;
        return 0;
    }

    qint64 m_start = 0;
};

} // namespace testsupport
