#pragma once
// The check a field makes before the focus leaves it (the Validate event
// with Cancel), one mechanism for every screen.
//
// When the user tabs or clicks from a field to another control of the same
// screen, the field's check runs (it shows its own box) while the focus is
// back in the field; a refusal keeps it there, and the mouse press that
// tried to leave is not delivered (the button is not clicked, the tree row
// not chosen); a pass lets the focus go on and runs the field's "left"
// action (its lost-focus work). Every attempt to leave a refused field
// checks it again and shows its box again. Focus taken by a box, a menu,
// another window or another screen checks nothing. The screen's MDI frame
// passes the focus on (Tab past the last field) or gives it back (a click
// on a button that takes no focus); only the first is a move away. A field
// hidden or disabled by the layout is not checked.
//
// Whether a field is open is a property of the field, not of the focus: a
// field the user changed since its check last passed, a field refused, and
// a field the focus left without its check (for another window, or moved
// away by the window system) stay open until their check passes. When the
// focus comes to another control of the screen, the open field is checked
// as if it were left then. A field the focus came to because its tab was
// chosen, and that the user leaves unchanged, is not checked.
//
// Commands that store, close or leave the item shown (its buttons, the
// close box, Ctrl+W, the tree, the program closing) ask ok() first,
// whatever has the focus: the field with the focus and every open field
// are checked; the first that refuses shows its box and gets the focus
// (its tab page shown), and the command stops. No store may write while
// a field is open with a text its check refuses.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace screens {

class FieldValidation : public QObject {
    Q_OBJECT

public:
    // `check` answers true to let the focus go; `left` runs once it has.
    using Check = std::function<bool()>;
    using Left = std::function<void()>;

    // `screen`: the window whose controls the fields are (the parent).
    explicit FieldValidation(QWidget *screen);
    ~FieldValidation() override;

    void add(QWidget *field, Check check, Left left = {});

    // Checks the field that has the focus and every open field (true when
    // all pass); the first refusal has shown its box and has the focus.
    bool ok();
    // The same, for a command whose control took no focus.
    bool controleerFocus() { return ok(); }

    // The field refused last, while it keeps its refused text.
    QWidget *refused() const;
    // True while a field is open: changed, refused or left unchecked.
    bool open() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool run(QWidget *field);
    void runLeft(QWidget *field);
    void putBack(QWidget *field);
    void markOpen(QWidget *field);
    bool usable(const QWidget *field) const;
    // True when the focus moving from `field` to `naar` checks the field.
    bool checktBijNaar(QWidget *field, QWidget *naar) const;
    void focusVerplaatst(QWidget *oud, QWidget *nieuw);
    void leave(QWidget *field, QWidget *naar);
    // True for the field the focus came to by a tab choice, unchanged.
    bool bezocht(QWidget *field) const;
    // Moves the focus without a check of the field it leaves.
    void focusZonderCheck(QWidget *to, Qt::FocusReason reason);
    void holdClicks();
    static QString textOf(const QWidget *field);

    struct Entry {
        Check check;
        Left left;
    };
    QHash<QWidget *, Entry> m_fields;
    QList<QPointer<QWidget>> m_order;               // the fields in the order added
    QList<QPointer<QWidget>> m_open;                // changed, refused or left unchecked
    QPointer<QWidget> m_refused;                    // the field refused last
    QString m_refusedText;                          // and the text it was refused with
    QPointer<QWidget> m_wacht;                      // a field whose focus went to the screen's frame
    Qt::FocusReason m_reden = Qt::OtherFocusReason; // of the focus that came last
    bool m_bezig = false;                           // a check runs, or the focus is moved here
    bool m_klikkenVast = false;                     // the press that tried to leave is held
};

} // namespace screens
