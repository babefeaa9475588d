/*
 * Keeps one process-wide Session that installSession replaces whole. When no context callback is
 * installed, the screens get an empty context. Error reports go to the installed handler, and fall
 * back to the records' own report when that handler is missing or throws.
 */
#include "screens/session.h"

#include "platform/core/error.h"

#include <utility>

namespace screens {

namespace {
Session &installed()
{
    static Session s;
    return s;
}
} // namespace

void installSession(Session session)
{
    installed() = std::move(session);
}

const Session &session()
{
    return installed();
}

calc::Context currentContext()
{
    return installed().context ? installed().context() : calc::Context{};
}

checklist::Context currentChecklistContext()
{
    const calc::Context ctx = currentContext();
    checklist::Context cl;
    cl.gstrConnCL = ctx.gstrConnCL;
    cl.gsngJaarAanvangNazorg = ctx.gsngJaarAanvangNazorg;
    cl.MeldFout = ctx.MeldFout;
    return cl;
}

void meldFout(const platform::Error &error) noexcept
{
    if (installed().meldFout) {
        try {
            installed().meldFout(error);
            return;
        } catch (...) {
        }
    }
    records::meldVrijgaveFout(currentContext(), error);
}

} // namespace screens
