/*
 * Implements the layout tools the screens share: size policies, boxes laid over the dots or blanks
 * of a caption, tab behaviour, read-only looks, width reservations and a label that cuts its own
 * text. placeOnDots measures the dot run with the button's font and the style's content rectangle.
 * It installs one DotsFollower per button, which redoes that placement when the button is polished
 * or shown, or when its font or style changes. focusFirstControlOfChosenTab relies on firstTabStop
 * to walk the focus chain. ElidingLabel keeps its whole text and cuts it only when painting.
 */
#include "screens/layout_helpers.h"

#include "screens/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolTip>

#include <algorithm>

namespace screens {

// The layout keeps reserving the widget's space while it is hidden, so neighbours do not shift
// when it shows or hides.
void keepPlaceWhenHidden(QWidget *widget)
{
    QSizePolicy p = widget->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(p);
}

namespace {

// Where the caption's text starts within the button.
int textLeft(const QAbstractButton *button)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    // For a check box or option button, the contents rectangle starts after the indicator, so the
    // measured x lands where the caption's text begins.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        element = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(element, &opt, button).left();
}

// Sets the box over the dots again when the button's looks change. It has
// its own meta-object, so that a button's follower can be told from its
// other children (the box itself among them).
class DotsFollower : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Returns false, so the button still handles every event itself. Each direct QLineEdit child
    // is re-placed after a polish, font change, style change or show.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Show:
            if (auto *button = qobject_cast<QAbstractButton *>(watched))
                for (QLineEdit *box : button->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
                    place(button, box);
            break;
        default:
            break;
        }
        return false;
    }
    static void place(QAbstractButton *button, QLineEdit *box);
};

} // namespace

void placeOnDots(QAbstractButton *button, QLineEdit *box)
{
    // A caption without a dot returns at once: the box keeps its parent and place, and no follower
    // is installed.
    if (!button->text().contains(QLatin1Char('.')))
        return;
    // setParent hides a widget, so the box's visibility is read first and restored after the
    // placement.
    const bool shown = !box->isHidden();
    if (box->parentWidget() != button) {
        box->setParent(button);
        // Only one follower per button: a second box on the same button finds the existing one,
        // and that follower re-places every box on the button.
        if (!button->findChild<DotsFollower *>(QString(), Qt::FindDirectChildrenOnly))
            button->installEventFilter(new DotsFollower(button));
    }
    DotsFollower::place(button, box);
    box->setVisible(shown);
    box->raise();
}

// Worked example for the caption "groot werk      .....     %". `from` walks back from the first
// dot over the blanks to just after "werk". `to` walks on over the dots and blanks to the '%'. The
// box starts at the text's left plus the width of "groot werk" and spans the blanks and dots
// between.
void DotsFollower::place(QAbstractButton *button, QLineEdit *box)
{
    const QString text = button->text();
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return;
    int from = dot;
    while (from > 0 && text.at(from - 1) == QLatin1Char(' '))
        --from;
    int to = dot;
    while (to < text.size() && (text.at(to) == QLatin1Char('.') || text.at(to) == QLatin1Char(' ')))
        ++to;
    const QFontMetrics fm = button->fontMetrics();
    const int x = textLeft(button) + fm.horizontalAdvance(text.left(from));
    const int width = fm.horizontalAdvance(text.mid(from, to - from));
    const int height = box->sizeHint().height();
    // The button grows to at least the box's height so that the box, placed at y 0, is not
    // clipped.
    button->setMinimumHeight(height);
    box->setGeometry(x, 0, width, height);
}

void placeOnBlanks(QLabel *label, QLineEdit *box)
{
    const QString text = label->text();
    // The box goes on the first run of two or more blanks; a caption without one leaves the box
    // untouched. For "BTW:       %" the run starts right after "BTW:" and ends at the '%'.
    int from = text.indexOf(QStringLiteral("  "));
    if (from < 0)
        return;
    int to = from;
    while (to < text.size() && text.at(to) == QLatin1Char(' '))
        ++to;
    box->setParent(label);
    const QFontMetrics fm = label->fontMetrics();
    const int height = box->sizeHint().height();
    label->setMinimumHeight(height);
    // The label's minimum width is fixed at its current size hint, so a layout cannot squeeze it
    // below the box.
    label->setMinimumWidth(label->sizeHint().width());
    const int x = label->contentsRect().left() + fm.horizontalAdvance(text.left(from)) + 2;
    // The box sits 2 px into the blank run and is 4 px narrower than the run. Unlike placeOnDots,
    // nothing places it again later, and it is always shown.
    box->setGeometry(x, 0, fm.horizontalAdvance(text.mid(from, to - from)) - 4, height);
    box->show();
}

void showAllTabs(QTabWidget *tabs)
{
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
}

QWidget *firstTabStop(QWidget *container)
{
    // Walks the focus chain from the container until it wraps back to the container. Widgets
    // outside it are skipped, as are widgets without Tab focus, hidden or disabled widgets, and
    // widgets that pass their focus to a proxy.
    for (QWidget *w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain()) {
        if (container->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()
            && !w->focusProxy())
            return w;
    }
    return nullptr;
}

void focusFirstControlOfChosenTab(QTabWidget *tabs)
{
    // However the tab was chosen (a click, the arrow keys on the tab bar, a
    // key that changes tabs, code), typing goes on in the tab's first field.
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [tabs](int index) {
        // Only where the user works: a screen in the background keeps the
        // focus where it is.
        QWidget *scherm = tabs;
        // Climbs to the nearest Form, or to the top widget, to find the screen that holds the
        // tabs.
        while (scherm->parentWidget() && !qobject_cast<Form *>(scherm))
            scherm = scherm->parentWidget();
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !(focus == scherm || scherm->isAncestorOf(focus)))
            return;
        if (QWidget *page = tabs->widget(index))
            if (QWidget *first = firstTabStop(page)) {
                // The property is set before setFocus, so it is already in place when the field
                // receives the focus.
                first->setProperty(kChosenTabFocus, true);
                first->setFocus(Qt::TabFocusReason);
            }
    });
}

void showReadOnly(QWidget *box, bool tabStop)
{
    // Only line and text edits become read-only; any other widget gets only the focus policy and
    // the palette.
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setReadOnly(true);
    else if (auto *text = qobject_cast<QTextEdit *>(box))
        text->setReadOnly(true);
    if (!tabStop)
        box->setFocusPolicy(Qt::ClickFocus);
    QPalette pal = box->palette();
    // All three colour groups are set so that the box keeps the window's background when inactive
    // or disabled too.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Base, pal.color(group, QPalette::Window));
    box->setPalette(pal);
}

void reserveWidthForValue(QLineEdit *box, const QString &text)
{
    // As QLineEdit measures its size hint: the text, the 2 pixels it keeps
    // free on either side and the text margins, within the style's frame.
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    const QMargins tm = box->textMargins();
    const int inner = box->fontMetrics().horizontalAdvance(text) + 2 * 2 + tm.left() + tm.right() + 1;
    const QSize size =
        box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inner, box->sizeHint().height()), box);
    // Never lowers a minimum the box already has.
    box->setMinimumWidth(std::max(box->minimumWidth(), size.width()));
}

void reserveWidthFor(QAbstractButton *button, const QString &text)
{
    const QString was = button->text();
    // Swaps the caption in just long enough to take its size hint, then puts the old one back. The
    // minimum covers whichever of the two captions is wider.
    button->setText(text);
    const int wide = button->sizeHint().width();
    button->setText(was);
    button->setMinimumWidth(std::max(wide, button->sizeHint().width()));
}

ElidingLabel::ElidingLabel(QWidget *parent) : QLabel(parent)
{
    // Plain text, so that text() is exactly what is measured, cut and shown.
    setTextFormat(Qt::PlainText);
    setProperty(kCutsItsText, true);
}

QSize ElidingLabel::minimumSizeHint() const
{
    QSize size = QLabel::minimumSizeHint();
    // The minimum width is capped at the width of "Wwwww…", so a layout may narrow the label to
    // about five letters. A shorter text keeps QLabel's own, smaller minimum.
    size.setWidth(std::min(size.width(), fontMetrics().horizontalAdvance(QStringLiteral("Wwwww\u2026"))));
    return size;
}

bool ElidingLabel::textFits() const
{
    // Compares the whole text's width with the contents rectangle, the same room paintEvent cuts
    // to.
    return fontMetrics().horizontalAdvance(text()) <= contentsRect().width();
}

bool ElidingLabel::event(QEvent *event)
{
    // Applies only while no tooltip of its own is set. If the text fits, any tooltip is hidden.
    // Otherwise the whole text is shown, HTML-escaped and wrapped in <qt>. Either way the event is
    // consumed, so QLabel's handling does not run.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (textFits()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                               QStringLiteral("<qt>%1</qt>").arg(text().toHtmlEscaped()), this);
        }
        return true;
    }
    return QLabel::event(event);
}

void ElidingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect room = contentsRect();
    // The text is cut with a trailing ellipsis to the contents width. The alignment is mirrored
    // for right-to-left layouts, and the text is drawn in disabled colours when the label is
    // disabled.
    style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), fontMetrics().elidedText(text(), Qt::ElideRight, room.width()),
                          foregroundRole());
}

} // namespace screens

#include "layout_helpers.moc"
