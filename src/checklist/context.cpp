/*
 * Forwards a checklist error to the context's reporter through the shared error-box helper.
 */
#include "checklist/context.h"

#include "platform/core/error.h"
#include "platform/ui/error_box.h"

namespace checklist {

void meldFout(const Context &ctx, const platform::Error &fout) noexcept
{
    ui::reportError(ctx.MeldFout, fout);
}

} // namespace checklist
