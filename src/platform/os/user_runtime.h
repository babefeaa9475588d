#pragma once
// Small files of the user's own that last while the user is logged in (a
// lock, a note for the next start): in the user's runtime folder, private
// to the user, or, without one, in the temporary folder with the user id in
// the name.

#include <QString>

namespace os {

// The path of the file `base` + `suffix` ("TAVIR", ".lock"): in the
// runtime folder as that name, in the temporary folder as `base` + "-" +
// the user id + `suffix`.
QString userRuntimeFile(const QString &base, const QString &suffix);

} // namespace os
