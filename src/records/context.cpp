/*
 * Passes a failure made during release to ui::reportError along with the context's MeldFout
 * handler.
 */
#include "records/context.h"

#include "platform/core/error.h"
#include "platform/ui/error_box.h"

namespace records {

void meldVrijgaveFout(const Context &ctx, const platform::Error &fout) noexcept
{
    ui::reportError(ctx.MeldFout, fout);
}

} // namespace records
