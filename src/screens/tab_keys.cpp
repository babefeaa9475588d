#include "screens/tab_keys.h"

#include "screens/application_filter.h"
#include "screens/form.h"
#include "screens/layout_helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>

namespace screens {

namespace {

// Ctrl+PgDn: +1, Ctrl+PgUp: -1, any other key: 0.
int stap(const QKeyEvent *key)
{
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return 0;
    if (key->key() == Qt::Key_PageDown)
        return 1;
    if (key->key() == Qt::Key_PageUp)
        return -1;
    return 0;
}

// The tab widget whose tabs the keys change while `focus` has the focus.
QTabWidget *tabsVoor(QWidget *focus, const Form *form)
{
    for (QWidget *w = focus; w && w != form; w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w))
            return tabs;
    for (QTabWidget *tabs : form->findChildren<QTabWidget *>())
        if (tabs->isVisible() && tabs->isEnabled() && tabs->window() == form->window())
            return tabs;
    return nullptr;
}

// The tab `richting` steps from the current one that can be chosen; -1 when
// there is none other.
int volgendeTab(const QTabWidget *tabs, int richting)
{
    const int n = tabs->count();
    for (int i = 1; i < n; ++i) {
        const int tab = ((tabs->currentIndex() + richting * i) % n + n) % n;
        if (tabs->isTabEnabled(tab) && tabs->isTabVisible(tab))
            return tab;
    }
    return -1;
}

class TabKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const int richting = stap(key);
        // Only as the key reaches the control that has the focus.
        if (richting == 0 || watched != QApplication::focusWidget())
            return false;
        auto *focus = static_cast<QWidget *>(watched);
        const Form *form = Form::of(focus);
        QTabWidget *tabs = form ? tabsVoor(focus, form) : nullptr;
        if (!tabs)
            return false;
        // The screen takes the key: no shortcut sees it, and the key press
        // comes here next.
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            const int tab = volgendeTab(tabs, richting);
            if (tab >= 0)
                kiesTab(tabs, tab);
        }
        return true;
    }
};

} // namespace

void kiesTab(QTabWidget *tabs, int index)
{
    tabs->setCurrentIndex(index);
    if (QWidget *page = tabs->widget(index))
        if (QWidget *first = firstTabStop(page)) {
            first->setFocus(Qt::TabFocusReason);
            return;
        }
    tabs->tabBar()->setFocus(Qt::TabFocusReason);
}

void installTabKeys()
{
    installApplicationFilterOnce<TabKeys>();
}

} // namespace screens
