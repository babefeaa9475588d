#pragma once
// Ctrl+PgDn and Ctrl+PgUp change the tab of a tabbed screen from anywhere in
// it, as in a property sheet: Ctrl+Tab is the main window's (it goes from
// one child window to the next), and the arrow keys move along the tabs
// only while the tab bar has the focus. The next (or previous) tab that is
// shown and enabled becomes current, round from the last to the first, and
// the focus goes to the first control of that tab, so that what the user
// types next lands in a field of the tab they see.
//
// The tabs changed are those of the tab widget that holds the focus, else
// the screen's first shown tab widget. The keys go to the screen before any
// control or shortcut sees them: a list or grid with the focus would take
// Ctrl+PgDn as a page down.

class QTabWidget;

namespace screens {

// Starts the key handling for every screen (once; loading a form does it).
void installTabKeys();

// Makes `index` the current tab of `tabs` and puts the focus on its first
// control (the tab bar keeps it where the tab has none).
void kiesTab(QTabWidget *tabs, int index);

} // namespace screens
