#pragma once
// Why a program update is not in place, for the program's next start. The
// updater starts the old program again when it cannot put the new files in
// place; the program then tells the user, once, which update failed and
// why, and removes the report. A run broken off midway that the program's
// start then undoes, or cannot finish, is reported the same way.
//
// The report is a small file of the user's own, in the user's runtime
// folder (os::userRuntimeFile): "TAVIR-update-mislukt.txt". It is written
// to a file of its own beside it and renamed into place, so that it is
// read whole or not at all, and nothing in its place (a link, a folder) is
// ever followed or written into. Its text (UTF-8): the line
// kFailureReportHeader, the line with the version the update was to bring
// (may be empty), and then the reason, in Dutch, to the end.

#include <QString>

#include <optional>

namespace updater {

inline constexpr const char *kFailureReportHeader = "runupd mislukt 1";

// The program hands the version its update brings to the updater in this
// environment variable ("3.1"); the updater's one argument is fixed.
inline constexpr const char *kTargetVersionVariable = "TAVIR_UPDATE_NAAR";

struct FailedUpdate {
    QString version; // the version the update was to bring; empty when unknown
    QString reason;  // why it is not in place (Dutch)

    bool operator==(const FailedUpdate &) const = default;
};

QString failureReportPath();

// Leaves `failed` for the program's next start, in place of any report
// before it. False, with the reason in `error` (Dutch), when it cannot be
// written.
bool leaveFailureReport(const FailedUpdate &failed, QString *error = nullptr);

// The report that waits, or nothing when there is none or what stands
// there is not one (not a plain file of this user, too large, or not
// written by leaveFailureReport).
std::optional<FailedUpdate> readFailureReport();

// Removes the report (a plain file only). Nothing when there is none.
void removeFailureReport();

} // namespace updater
