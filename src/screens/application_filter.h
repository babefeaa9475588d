#pragma once
// An event filter of the whole program that the screens share: made and
// installed on the application once, at the first screen that asks for it,
// and kept for the program's life.

#include <QApplication>

namespace screens {

template <class Filter> void installApplicationFilterOnce()
{
    static Filter *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new Filter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace screens
