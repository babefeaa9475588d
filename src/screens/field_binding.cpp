/*
 * Ties each bound control, or each value the screen keeps itself, to a field of the record's
 * current row by name. setDataSource registers a listener on the record, so changes in the row
 * come back through recordChanged and fill. fill puts the record's value into the control, and
 * m_filling or m_fillingValue marks the binding being filled, so that the change signals filling
 * raises do not mark it as edited. Writing goes through writeBinding. It acts only on marked
 * bindings, turns their text into a value through valueOf by the field's name prefix, stores it
 * and fills the control again.
 */
#include "screens/field_binding.h"

#include "records/bound_record.h"

#include "platform/core/error.h"
#include "platform/db/jet_types.h"
#include "platform/text/format.h"

#include <QCheckBox>
#include <QLineEdit>

#include "multi_line_edit.h"

#include <optional>

namespace screens {

namespace {

// The kind of a field by its name's type prefix.
enum class Kind { Text, Date, Number };

// Case-insensitive prefix test: "strNaam" and "MEMtekst" are Text, "dtmStart" is Date, and
// anything else ("lngId", "curBedrag", a name with no prefix) is Number.
Kind kindOf(const QString &field)
{
    if (field.startsWith(QLatin1String("str"), Qt::CaseInsensitive)
        || field.startsWith(QLatin1String("mem"), Qt::CaseInsensitive))
        return Kind::Text;
    if (field.startsWith(QLatin1String("dtm"), Qt::CaseInsensitive))
        return Kind::Date;
    return Kind::Number;
}

} // namespace

FieldBindings::FieldBindings(QObject *parent) : QObject(parent) {}

FieldBindings::FieldBindings(records::GebondenRecord &record, QObject *parent) : QObject(parent)
{
    setDataSource(&record);
}

FieldBindings::~FieldBindings()
{
    // Removes the record's listener, so that the record no longer calls into this object once it
    // is gone.
    setDataSource(nullptr);
}

void FieldBindings::add(QWidget *control, const QString &field, const QString &format)
{
    // textEdited fires only on user edits, not on setText, but the multi-line edit's textChanged
    // also fires when fill sets the text; edited() ignores that case through m_filling.
    m_bindings.append({control, field, format, false});
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        connect(edit, &QLineEdit::textEdited, this, [this, control] { edited(control); });
    else if (auto *box = qobject_cast<QCheckBox *>(control))
        connect(box, &QCheckBox::clicked, this, [this, control] { edited(control); });
    else if (auto *lines = qobject_cast<MultiLineEdit *>(control))
        connect(lines, &QPlainTextEdit::textChanged, this, [this, control] { edited(control); });
    // Without a record the new binding is filled later, when setDataSource loads every binding.
    if (m_record) {
        applyColumn(m_bindings.last());
        fill(m_bindings.last());
    }
}

void FieldBindings::addValue(const QString &field, std::function<void(const QVariant &)> show,
                             std::function<QVariant()> value)
{
    Binding b;
    b.field = field;
    b.show = std::move(show);
    b.value = std::move(value);
    m_bindings.append(std::move(b));
    if (m_record) {
        applyColumn(m_bindings.last());
        fill(m_bindings.last());
    }
}

void FieldBindings::applyColumn(Binding &b)
{
    db::ColumnType type;
    try {
        type = m_record->kolomType(b.field);
    } catch (const platform::Error &) {
        // whole stays false and the control's length limit is left as it was.
        return; // an unknown field shows and writes nothing
    }
    b.whole = type.kind == db::JetKind::Byte || type.kind == db::JetKind::Integer || type.kind == db::JetKind::Long
              || type.kind == db::JetKind::AutoNumber;
    auto *edit = qobject_cast<QLineEdit *>(b.control.data());
    // The column width only lowers a limit. A screen limit of 20 on a Text(50) column stays 20,
    // and the default 32767 becomes 50.
    if (edit && type.kind == db::JetKind::Text && type.width > 0 && edit->maxLength() > type.width)
        edit->setMaxLength(type.width);
    auto *lines = qobject_cast<MultiLineEdit *>(b.control.data());
    if (lines && type.kind == db::JetKind::Text && type.width > 0 && lines->maxLength() > type.width)
        lines->setMaxLength(type.width);
}

void FieldBindings::setDataSource(records::GebondenRecord *record)
{
    // A listener id of 0 means none is registered.
    if (m_record && m_listener)
        m_record->verwijderLuisteraar(m_listener);
    m_record = record;
    m_listener = 0;
    if (!m_record)
        return;
    m_listener = m_record->voegLuisteraarToe([this](const QString &field) { recordChanged(field); });
    for (Binding &b : m_bindings)
        applyColumn(b);
    // The column types are applied before filling, so that a text too long for its column is
    // already cut by the new limit.
    load();
}

void FieldBindings::edited(QWidget *control)
{
    // A change signal raised while fill sets this control's own text is not a user edit.
    if (control == m_filling)
        return;
    if (Binding *b = find(control))
        b->changed = true;
}

void FieldBindings::recordChanged(const QString &field)
{
    for (int i = 0; i < m_bindings.size(); ++i) {
        Binding &b = m_bindings[i];
        // An empty field name stands for the whole row: every binding is filled again, marked or
        // not.
        if (field.isEmpty())
            fill(b);
        else if (!b.changed && b.field.compare(field, Qt::CaseInsensitive) == 0 && !beingFilled(b))
            fill(b); // a control the user is typing in keeps its text
    }
}

QString FieldBindings::displayText(const QWidget *control) const
{
    const Binding *b = find(control);
    // Empty when the control is not bound, no record or current row exists, or the read raises an
    // error.
    if (!b || !m_record || !m_record->heeftHuidigeRij())
        return QString();
    QVariant v;
    try {
        v = m_record->waarde(b->field);
    } catch (const platform::Error &) {
        return QString();
    }
    return b->format.isEmpty() ? vb::CStr(v) : vb::Format(v, b->format);
}

QVariant FieldBindings::fieldValue(const QString &field) const
{
    // Null on the same failures, so a value binding's show receives Null for an unknown field.
    if (m_record && m_record->heeftHuidigeRij()) {
        try {
            return m_record->waarde(field);
        } catch (const platform::Error &) {
        }
    }
    return QVariant();
}

bool FieldBindings::beingFilled(const Binding &b) const
{
    // Value bindings have no control, so they are compared by address. Controls are compared by
    // widget.
    return b.show ? &b == m_fillingValue : b.control == m_filling;
}

void FieldBindings::fill(Binding &b)
{
    if (b.show) {
        // The previous guard is restored afterwards, so a fill nested inside another one (through
        // show or a change handler) leaves the outer guard in place.
        const Binding *previous = m_fillingValue;
        m_fillingValue = &b;
        b.show(fieldValue(b.field));
        m_fillingValue = previous;
        // The mark is cleared after show, so that a markChanged that show sets off does not count.
        b.changed = false;
        return;
    }
    if (!b.control)
        return;
    QWidget *previous = m_filling;
    m_filling = b.control;
    if (auto *edit = qobject_cast<QLineEdit *>(b.control.data())) {
        edit->setText(displayText(edit));
        edit->setModified(false);
    } else if (auto *lines = qobject_cast<MultiLineEdit *>(b.control.data())) {
        lines->setPlainText(displayText(lines));
    } else if (auto *box = qobject_cast<QCheckBox *>(b.control.data())) {
        const QVariant v = fieldValue(b.field);
        // Any non-zero value checks the box: -1 and 1 check it, while 0 and Null leave it
        // unchecked.
        box->setChecked(!v.isNull() && v.toDouble() != 0);
    }
    m_filling = previous;
    b.changed = false;
}

void FieldBindings::load()
{
    for (int i = 0; i < m_bindings.size(); ++i)
        fill(m_bindings[i]);
}

void FieldBindings::load(const QString &field)
{
    for (int i = 0; i < m_bindings.size(); ++i)
        if (m_bindings[i].field.compare(field, Qt::CaseInsensitive) == 0)
            fill(m_bindings[i]);
}

void FieldBindings::refresh(QWidget *control)
{
    if (Binding *b = find(control))
        fill(*b);
}

FieldBindings::Binding *FieldBindings::find(const QWidget *control)
{
    // Value bindings are skipped, and the first binding of the control wins.
    for (Binding &b : m_bindings)
        if (!b.show && b.control == control)
            return &b;
    return nullptr;
}

FieldBindings::Binding *FieldBindings::findValue(const QString &field)
{
    for (Binding &b : m_bindings)
        if (b.show && b.field.compare(field, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

void FieldBindings::markChanged(const QString &field)
{
    // Filling clears the mark after `show`, so that a mark it sets off
    // does not count.
    if (Binding *b = findValue(field))
        b->changed = true;
}

void FieldBindings::writeValue(const QString &field)
{
    if (Binding *b = findValue(field))
        writeBinding(*b);
}

bool FieldBindings::isValueChanged(const QString &field) const
{
    const Binding *b = const_cast<FieldBindings *>(this)->findValue(field);
    return b && b->changed;
}

const FieldBindings::Binding *FieldBindings::find(const QWidget *control) const
{
    return const_cast<FieldBindings *>(this)->find(control);
}

bool FieldBindings::isBound(const QWidget *control) const
{
    return find(control) != nullptr;
}

QString FieldBindings::fieldOf(const QWidget *control) const
{
    const Binding *b = find(control);
    return b ? b->field : QString();
}

bool FieldBindings::isChanged(const QWidget *control) const
{
    const Binding *b = find(control);
    return b && b->changed;
}

void FieldBindings::setChanged(QWidget *control, bool changed)
{
    if (Binding *b = find(control))
        b->changed = changed;
}

void FieldBindings::setText(QLineEdit *edit, const QString &text)
{
    // Setting the same text neither changes the control nor marks it.
    if (edit->text() == text)
        return;
    edit->setText(text);
    edited(edit);
}

void FieldBindings::setChecked(QCheckBox *box, bool checked)
{
    if (box->isChecked() == checked)
        return;
    box->setChecked(checked);
    edited(box);
}

std::optional<QVariant> FieldBindings::valueOf(const QWidget *control) const
{
    const Binding *b = find(control);
    if (!b || !b->control)
        return std::nullopt;
    // A check box gives 1 or 0 whatever its field's kind.
    if (auto *box = qobject_cast<const QCheckBox *>(control))
        return QVariant(box->isChecked() ? 1 : 0);
    QString text;
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        text = edit->text();
    else if (auto *lines = qobject_cast<const MultiLineEdit *>(control))
        text = lines->toPlainText();
    else
        return std::nullopt;
    // A text of only blanks is Null and not "no value", so it is written as Null.
    if (text.trimmed().isEmpty())
        return QVariant();
    switch (kindOf(b->field)) {
    case Kind::Text:
        return QVariant(text);
    case Kind::Date:
        // An unreadable date gives no value, and writeBinding then keeps the mark.
        if (!vb::IsDate(text))
            return std::nullopt;
        return QVariant(vb::CDate(text));
    case Kind::Number:
        // b.whole comes from applyColumn. It is false for an unknown field, which then also takes
        // fractions.
        if (const auto n = vb::TypedNumber(text, b->whole ? vb::NumberKind::Whole : vb::NumberKind::Fraction))
            return QVariant(*n);
        return std::nullopt;
    }
    return std::nullopt;
}

bool FieldBindings::holdsNumber(const QWidget *control) const
{
    const std::optional<QVariant> v = valueOf(control);
    return v && !v->isNull();
}

void FieldBindings::write(QWidget *control)
{
    if (Binding *b = find(control))
        writeBinding(*b);
}

void FieldBindings::writeBinding(Binding &b)
{
    // Does nothing for an unmarked binding, a control that no longer exists, or a missing record
    // or row; the mark stays as it was.
    if (!b.changed || (!b.show && !b.control) || !m_record || !m_record->heeftHuidigeRij())
        return;
    const std::optional<QVariant> value = b.show ? std::optional<QVariant>(b.value()) : valueOf(b.control);
    if (!value)
        return;
    // When zetWaarde raises an error, the lines below are not reached, so the mark stays and the
    // edit can be written again.
    m_record->zetWaarde(b.field, *value);
    b.changed = false;
    // The stored value in the binding's picture (the record may not tell).
    fill(b);
}

void FieldBindings::writeAll()
{
    // Every binding is tried even after a failure. Only the first error is raised again, and later
    // ones are dropped.
    std::optional<platform::Error> first;
    for (int i = 0; i < m_bindings.size(); ++i) {
        try {
            writeBinding(m_bindings[i]);
        } catch (const platform::Error &e) {
            if (!first)
                first = e;
        }
    }
    if (first)
        throw *first;
}

} // namespace screens
