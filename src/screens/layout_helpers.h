#pragma once
// Small layout tools the screens share, so that a screen reads at a
// 1024x768 main window and nothing moves when fields show and hide.

#include <QLabel>
#include <QString>

class QAbstractButton;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace screens {

// A new widget with its caption, under `parent`, named `name`: the name by
// which the screen's code and the tests find it.
template <class W> W *named(QWidget *parent, const char *name, const QString &caption = QString())
{
    auto *w = new W(caption, parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// The widget keeps its place in its layout while hidden: showing and
// hiding it moves nothing else.
void keepPlaceWhenHidden(QWidget *widget);
template <class... W> void keepPlacesWhenHidden(W *...widgets)
{
    (keepPlaceWhenHidden(widgets), ...);
}

// Puts a number box on the dots of an option's or check box's caption
// ("groot werk      .....     %"), over the run of dots and the blanks
// around them; the button grows to the box's height. The box keeps its
// shown or hidden state. A caption without dots leaves the box where it is.
void placeOnDots(QAbstractButton *button, QLineEdit *box);

// Every tab of the tab widget shows its whole caption: no scroll buttons,
// no shortened captions; the widget is as wide as its tabs need.
void showAllTabs(QTabWidget *tabs);

// The first control of `container` that Tab reaches: shown, enabled and
// taking the focus by Tab; nullptr when it has none.
QWidget *firstTabStop(QWidget *container);

// Choosing a tab, by mouse or keyboard and wherever the focus is (the tab
// bar too), puts the focus on the first control of the chosen tab, rather
// than on the control that had it when the tab was last shown, or on the
// tab bar. Every way of changing tabs goes through the tab widget's current
// index, so a key that changes tabs needs nothing more.
// The field so given the focus carries the property kChosenTabFocus until
// it loses the focus: leaving it unchanged is no leave the user made, so
// its check (FieldValidation) does not run for it.
void focusFirstControlOfChosenTab(QTabWidget *tabs);
inline constexpr char kChosenTabFocus[] = "chosenTabFocus";

// A box the user reads but cannot change (a line or text edit) looks it:
// read-only, with the background of the window rather than of an input
// box. Tab passes it by (a click still puts the caret in it, to select and
// copy) unless it is a `tabStop`: a text with a scroll bar that the
// keyboard scrolls.
void showReadOnly(QWidget *box, bool tabStop = false);

// Puts a box on the run of blanks in a label's caption ("BTW:       %").
void placeOnBlanks(QLabel *label, QLineEdit *box);

// The widget is at least as wide as it would be with `text` as its caption
// (for captions that the screen changes while it is shown).
void reserveWidthFor(QAbstractButton *button, const QString &text);

// The box is at least as wide as it must be to show `text` whole (the
// widest value of its field, in its picture).
void reserveWidthForValue(QLineEdit *box, const QString &text);

// A label for a text that may be wider than the screen (a name as long as
// the data file keeps it): as wide as the room its layout gives it, down
// to a few letters, so that it never makes its window wider. It shows as
// much of its text as fits, ending in "…" where it cuts it off, and then
// shows the text whole as its tooltip. Its text() stays the whole text,
// shown as plain text. It carries the property kCutsItsText, by which the
// layout check knows that it may cut its text off.
class ElidingLabel : public QLabel {
public:
    explicit ElidingLabel(QWidget *parent = nullptr);
    QSize minimumSizeHint() const override;
    // Whether the whole text fits in the label as it stands.
    bool textFits() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
inline constexpr char kCutsItsText[] = "cutsItsText";

} // namespace screens
