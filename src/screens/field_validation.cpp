#include "screens/field_validation.h"

#include "screens/form.h"
#include "screens/layout_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

namespace screens {

FieldValidation::FieldValidation(QWidget *screen) : QObject(screen)
{
    connect(qApp, &QApplication::focusChanged, this, &FieldValidation::focusVerplaatst);
    qApp->installEventFilter(this);
}

FieldValidation::~FieldValidation()
{
    qApp->removeEventFilter(this);
}

void FieldValidation::add(QWidget *field, Check check, Left left)
{
    m_fields.insert(field, {std::move(check), std::move(left)});
    m_order << QPointer<QWidget>(field);
    connect(field, &QObject::destroyed, this, [this, field] { m_fields.remove(field); });
    // What the user changes is open until its check passes; a text the
    // screen puts in (a row shown, a default) is not.
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        connect(edit, &QLineEdit::textEdited, this, [this, field] { markOpen(field); });
    } else if (auto *lines = qobject_cast<QPlainTextEdit *>(field)) {
        connect(lines, &QPlainTextEdit::textChanged, this, [this, lines] {
            if (lines->hasFocus())
                markOpen(lines);
        });
    } else if (auto *combo = qobject_cast<QComboBox *>(field)) {
        connect(combo, &QComboBox::activated, this, [this, field] { markOpen(field); });
        connect(combo, &QComboBox::editTextChanged, this, [this, combo] {
            if (combo->hasFocus())
                markOpen(combo);
        });
    }
}

QString FieldValidation::textOf(const QWidget *field)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    if (auto *lines = qobject_cast<const QPlainTextEdit *>(field))
        return lines->toPlainText();
    if (auto *combo = qobject_cast<const QComboBox *>(field))
        return combo->currentText();
    return QString();
}

QWidget *FieldValidation::refused() const
{
    if (m_refused && m_open.contains(m_refused) && textOf(m_refused) == m_refusedText)
        return m_refused;
    return nullptr;
}

bool FieldValidation::open() const
{
    for (const QPointer<QWidget> &f : m_open)
        if (f && usable(f))
            return true;
    return false;
}

void FieldValidation::markOpen(QWidget *field)
{
    if (!m_open.contains(field))
        m_open << QPointer<QWidget>(field);
}

bool FieldValidation::usable(const QWidget *field) const
{
    if (!field || !m_fields.contains(const_cast<QWidget *>(field)) || !field->isEnabled())
        return false;
    // Hidden by the layout (an option that hides its box) it is not checked;
    // on a tab page not shown it is.
    auto *scherm = qobject_cast<QWidget *>(parent());
    for (const QWidget *w = field; w && w != scherm; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget()))
            return false;
    return true;
}

bool FieldValidation::run(QWidget *field)
{
    const auto it = m_fields.constFind(field);
    if (it == m_fields.constEnd())
        return true;
    const Entry entry = it.value();
    const bool bezig = m_bezig;
    m_bezig = true;
    const bool pass = !entry.check || entry.check();
    m_bezig = bezig;
    if (!pass) {
        m_refused = field;
        m_refusedText = textOf(field);
        markOpen(field);
        return false;
    }
    m_open.removeAll(field);
    if (m_refused == field)
        m_refused.clear();
    if (entry.left)
        entry.left();
    return true;
}

void FieldValidation::runLeft(QWidget *field)
{
    m_open.removeAll(field);
    const Entry entry = m_fields.value(field);
    if (entry.left)
        entry.left();
}

void FieldValidation::focusZonderCheck(QWidget *to, Qt::FocusReason reason)
{
    const bool bezig = m_bezig;
    m_bezig = true;
    to->setFocus(reason);
    m_bezig = bezig;
}

void FieldValidation::putBack(QWidget *field)
{
    // The field's tab page is shown first, so that the focus can go there.
    const bool bezig = m_bezig;
    m_bezig = true;
    for (QWidget *w = field; w; w = w->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!stack || stack->currentWidget() == w)
            continue;
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
    field->setFocus(Qt::OtherFocusReason);
    m_bezig = bezig;
}

void FieldValidation::holdClicks()
{
    // The mouse press that moved the focus comes to its control after the
    // refusal: it is not delivered, nor its release.
    if (QApplication::mouseButtons() == Qt::NoButton)
        return;
    m_klikkenVast = true;
    QTimer::singleShot(0, this, [this] { m_klikkenVast = false; });
}

bool FieldValidation::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        m_reden = static_cast<QFocusEvent *>(event)->reason();
        break;
    case QEvent::KeyPress:
        m_klikkenVast = false;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (m_klikkenVast && watched->isWidgetType()) {
            if (event->type() == QEvent::MouseButtonRelease)
                m_klikkenVast = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool FieldValidation::ok()
{
    if (m_bezig)
        return false;
    QList<QPointer<QWidget>> velden;
    QWidget *focus = QApplication::focusWidget();
    if (m_fields.contains(focus) && !bezocht(focus))
        velden << QPointer<QWidget>(focus);
    for (const QPointer<QWidget> &f : m_order)
        if (f && f.data() != focus && m_open.contains(f))
            velden << f;
    for (const QPointer<QWidget> &veld : velden) {
        if (!veld)
            continue;
        if (!usable(veld)) {
            m_open.removeAll(veld);
            continue;
        }
        // The check runs with the focus in the field: a box it shows gives
        // the focus back there, whatever the window system restores.
        QPointer<QWidget> terug = QApplication::focusWidget();
        const bool verplaatst = terug != veld;
        if (verplaatst)
            focusZonderCheck(veld, Qt::OtherFocusReason);
        if (!run(veld)) {
            putBack(veld);
            return false;
        }
        if (verplaatst && terug && QApplication::focusWidget() == veld.data())
            focusZonderCheck(terug, Qt::OtherFocusReason);
    }
    return true;
}

bool FieldValidation::checktBijNaar(QWidget *field, QWidget *naar) const
{
    // A box, a menu or the menu bar (the keyboard on it: F10, Alt), another
    // window, another screen, or the screen's own frame (a click on a button
    // that takes no focus) do not check the field.
    auto *scherm = qobject_cast<QWidget *>(parent());
    if (!naar || naar == field || !scherm || naar->window() != field->window() || naar->isAncestorOf(scherm)
        || qobject_cast<QMenuBar *>(naar))
        return false;
    for (QWidget *w = naar; w; w = w->parentWidget())
        if (auto *form = qobject_cast<Form *>(w))
            return form == scherm;
    return true;
}

void FieldValidation::leave(QWidget *field, QWidget *naar)
{
    const QPointer<QWidget> doel = naar;
    const Qt::FocusReason reden = m_reden;
    // A press held by a refusal stays held when the same focus move leaves
    // another field after it (the screen's frame giving the focus back to
    // the field it came from): the refused field's box has been shown, and
    // the command pressed would only show it again.
    // The check runs with the focus back in the field, so that the box it
    // shows gives the focus back to the field when it closes; a pass then
    // lets the focus go where it was going.
    focusZonderCheck(field, Qt::OtherFocusReason);
    if (run(field)) {
        if (doel && QApplication::focusWidget() == field && !doel->isHidden() && doel->isEnabled())
            focusZonderCheck(doel, reden);
        return;
    }
    putBack(field);
    holdClicks();
}

bool FieldValidation::bezocht(QWidget *field) const
{
    return field && field->property(kChosenTabFocus).toBool() && !m_open.contains(const_cast<QWidget *>(field));
}

void FieldValidation::focusVerplaatst(QWidget *oud, QWidget *nieuw)
{
    if (m_bezig)
        return;
    const bool alleenBezocht = bezocht(oud);
    if (oud && oud != nieuw)
        oud->setProperty(kChosenTabFocus, QVariant());
    auto *scherm = qobject_cast<QWidget *>(parent());
    QPointer<QWidget> veld;
    if (alleenBezocht) {
        // Given the focus by a tab choice and left unchanged: no leave.
        m_wacht.clear();
    } else if (oud && m_fields.contains(oud)) {
        veld = oud;
        m_wacht.clear();
    } else if (m_wacht) {
        // Passed on by the screen's frame: Tab past the last field goes
        // through it, a click on a button that takes no focus comes back.
        veld = m_wacht;
        m_wacht.clear();
    } else {
        // The focus comes to another control of this screen while a field
        // is open (left for another window, or moved away without its
        // check): the field is left now.
        for (const QPointer<QWidget> &f : m_order)
            if (f && f.data() != nieuw && m_open.contains(f) && checktBijNaar(f, nieuw)) {
                veld = f;
                break;
            }
    }
    if (!veld || nieuw == veld.data())
        return;
    // Out of sight (its option hid it, or another tab page was chosen) and
    // not changed: nothing to check. A changed or refused field is checked
    // on its tab page all the same.
    if (!usable(veld) || (!veld->isVisible() && !m_open.contains(veld))) {
        runLeft(veld);
        return;
    }
    if (nieuw && scherm && nieuw->isAncestorOf(scherm)) {
        // The frame may have passed the focus on already (this signal comes
        // after the nested one); else it will.
        QWidget *nu = QApplication::focusWidget();
        if (!nu || nu == nieuw || nu->isAncestorOf(scherm)) {
            m_wacht = veld;
            return;
        }
        nieuw = nu;
        if (nieuw == veld.data())
            return;
    }
    if (!checktBijNaar(veld, nieuw)) {
        markOpen(veld);
        return;
    }
    leave(veld, nieuw);
}

} // namespace screens
