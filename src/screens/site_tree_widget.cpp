#include "screens/site_tree_widget.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/ui/vb_color.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTreeWidget>
#include <QtMath>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace screens {

namespace {
enum Role { KeyRole = Qt::UserRole + 1, TagRole, ColourRole, ImageRole };

using records::kErrElementNotFound;
using records::kErrKeyNotUnique;

[[noreturn]] void treeError(long number, const QString &text)
{
    throw platform::Error(number, text, QStringLiteral("TreeView1"));
}

// A node of the tree. The properties the tree gives every node (key, tag,
// colour and image, and the foreground and picture they show as) are kept
// in place: QTreeWidgetItem keeps its data in a list that it searches and
// copies on every change, most of the cost of filling a tree of thousands
// of nodes. To everyone else it is an item as any other: the same data,
// the same notice of a change.
class NodeItem final : public QTreeWidgetItem {
public:
    QVariant data(int column, int role) const override
    {
        const int i = column == 0 ? slot(role) : -1;
        return i < 0 ? QTreeWidgetItem::data(column, role) : m_roles[size_t(i)];
    }

    void setData(int column, int role, const QVariant &value) override
    {
        const int i = column == 0 ? slot(role) : -1;
        if (i < 0) {
            m_widthMeasures = 0;
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        QVariant &v = m_roles[size_t(i)];
        if (v.isValid() && v == value)
            return; // unchanged, as QTreeWidgetItem leaves it
        v = value;
        m_widthMeasures = 0;
        emitDataChanged();
    }

    // The width the tree's delegate gave this node with the measures it
    // kept then (MeasuredOnceDelegate::generation); forgotten on any change.
    std::optional<int> width(quint64 measures) const
    {
        return measures == m_widthMeasures ? std::optional<int>(m_width) : std::nullopt;
    }
    void keepWidth(quint64 measures, int width) const
    {
        m_widthMeasures = measures;
        m_width = width;
    }

private:
    static int slot(int role)
    {
        switch (role) {
        case KeyRole:
            return 0;
        case TagRole:
            return 1;
        case ColourRole:
            return 2;
        case ImageRole:
            return 3;
        case Qt::ForegroundRole:
            return 4;
        case Qt::DecorationRole:
            return 5;
        default:
            return -1;
        }
    }

    std::array<QVariant, 6> m_roles;
    mutable quint64 m_widthMeasures = 0;
    mutable int m_width = 0;
};

QIcon paintActImage(int index)
{
    // Rubrics in the colours of the legend; facilities a folder, phases a
    // small step.
    static const QColor colours[] = {QColor(0, 128, 0),    QColor(0, 0, 192),    QColor(128, 0, 128),
                                     QColor(192, 96, 0),   QColor(192, 0, 0),    QColor(96, 96, 96),
                                     QColor(200, 160, 40), QColor(120, 120, 120)};
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colours[index - 1]);
    if (index == 7)
        p.drawRect(1, 4, 14, 10);
    else if (index == 8)
        p.drawRect(5, 6, 8, 4);
    else
        p.drawEllipse(2, 2, 12, 12);
    return QIcon(pm);
}
} // namespace

QIcon actImage(int index)
{
    if (index < 1 || index > 8)
        return {};
    // Painted once for the program: the tree's delegate knows the measures
    // of an item by its picture, also at a later opening. Kept to the end,
    // never destroyed after the application.
    static const auto *images = [] {
        auto *list = new std::array<QIcon, 9>;
        for (int i = 1; i <= 8; ++i)
            (*list)[size_t(i)] = paintActImage(i);
        return list;
    }();
    return (*images)[size_t(index)];
}

// What the measures hold for, and the measures.
struct MeasuredOnceDelegate::Measures {
    struct Item {
        QString text;
        QVariant font;
        qint64 icon;
        QVariant check;
        bool operator==(const Item &o) const
        {
            return text == o.text && icon == o.icon && font == o.font && check == o.check;
        }
        friend size_t qHash(const Item &item, size_t seed) { return qHashMulti(seed, item.text, item.icon); }
    };

    // A style that is gone is never taken for a new one at its address.
    QPointer<QStyle> style;
    QString styleSheet;
    QString appStyleSheet;
    // With a style sheet of the application a rule may pick out one tree:
    // the measures then hold for that tree alone.
    QPointer<const QWidget> tree;
    // Counts up each time the measures are forgotten.
    quint64 generation = 1;
    QFont font;
    QSize iconSize;
    QStyleOptionViewItem::ViewItemFeatures features;
    int position = -1;
    QHash<Item, QSize> sizes;

    // The widths of the plain characters of one font (how far each moves
    // the next on, and how far it overhangs its own width on the right),
    // and how much wider than its text an item is: by the size of its
    // picture and whether it has a check box.
    struct Font {
        QFont font;
        QFontMetricsF metrics;
        QHash<char16_t, std::pair<qreal, qreal>> characters;
        QHash<qint64, int> extra; // by the picture's size and the check box

        const std::pair<qreal, qreal> &character(QChar c)
        {
            auto it = characters.find(c.unicode());
            if (it == characters.end())
                it = characters.insert(c.unicode(), {metrics.horizontalAdvance(c), metrics.rightBearing(c)});
            return *it;
        }
    };
    std::vector<std::unique_ptr<Font>> fonts;

    Font &fontFor(const QFont &font)
    {
        for (const auto &f : fonts)
            if (f->font == font)
                return *f;
        fonts.push_back(std::make_unique<Font>(Font{font, QFontMetricsF(font), {}, {}}));
        return *fonts.back();
    }

    // Forgets every measure unless they hold for `option` asked by `widget`.
    void holdFor(const QStyleOptionViewItem &option, const QWidget *widget, const QStyle *widgetStyle)
    {
        const QString sheet = widget ? widget->styleSheet() : QString();
        const QString appSheet = qApp->styleSheet();
        if (style && style == widgetStyle && sheet == styleSheet && appSheet == appStyleSheet
            && (appSheet.isEmpty() || (tree && tree == widget)) && option.font == font
            && option.decorationSize == iconSize && option.features == features
            && int(option.decorationPosition) == position)
            return;
        sizes.clear();
        fonts.clear();
        ++generation;
        style = const_cast<QStyle *>(widgetStyle);
        styleSheet = sheet;
        appStyleSheet = appSheet;
        tree = widget;
        font = option.font;
        iconSize = option.decorationSize;
        features = option.features;
        position = int(option.decorationPosition);
    }
};

// Kept to the end, never destroyed after the application.
MeasuredOnceDelegate::Measures &MeasuredOnceDelegate::measures()
{
    static auto *kept = new Measures;
    return *kept;
}

namespace {
// A character that a font that is neither shaped nor kerned sets on its
// own, as wide as it is on its own: no control or format character (a
// soft hyphen shows only at a line's end), no combining mark, no half of a
// pair, and only of the scripts that need no shaping.
bool isPlain(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0x20 && u < 0x7f)
        return true;
    if (c.isSurrogate())
        return false;
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        break;
    }
    switch (c.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
        return true;
    default:
        return false;
    }
}
} // namespace

MeasuredOnceDelegate::Measures &MeasuredOnceDelegate::measuresFor(const QStyleOptionViewItem &option)
{
    Measures &kept = measures();
    kept.holdFor(option, option.widget, option.widget ? option.widget->style() : QApplication::style());
    return kept;
}

quint64 MeasuredOnceDelegate::generation(const QStyleOptionViewItem &option) const
{
    return measuresFor(option).generation;
}

int MeasuredOnceDelegate::width(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Measures &kept = measuresFor(option);
    const QVariant text = index.data(Qt::DisplayRole);
    const QVariant icon = index.data(Qt::DecorationRole);
    if (text.userType() != QMetaType::QString || (icon.isValid() && icon.userType() != QMetaType::QIcon)
        || index.data(Qt::SizeHintRole).isValid() || (option.features & QStyleOptionViewItem::WrapText)
        || option.decorationPosition != QStyleOptionViewItem::Left)
        return sizeHint(option, index).width();
    const QVariant fontValue = index.data(Qt::FontRole);
    const QFont font = fontValue.isValid() ? qvariant_cast<QFont>(fontValue).resolve(option.font) : option.font;
    if (font.kerning() || !(font.styleStrategy() & QFont::PreferNoShaping))
        return sizeHint(option, index).width();
    const QString &s = *static_cast<const QString *>(text.constData());
    Measures::Font &f = kept.fontFor(font);
    qreal sum = 0;
    qreal overhang = 0;
    for (QChar c : s) {
        if (!isPlain(c))
            return sizeHint(option, index).width();
        const auto &[advance, rightBearing] = f.character(c);
        sum += advance;
        overhang = -rightBearing;
    }
    const int textWidth = qCeil(sum + std::max<qreal>(overhang, 0));
    const QSize picture = icon.isValid() ? qvariant_cast<QIcon>(icon).actualSize(option.decorationSize) : QSize(-1, -1);
    const qint64 kind = (qint64(picture.width() + 1) << 33) | (qint64(picture.height() + 1) << 1)
                        | (index.data(Qt::CheckStateRole).isValid() ? 1 : 0);
    auto extra = f.extra.constFind(kind);
    if (extra == f.extra.constEnd())
        extra = f.extra.insert(kind, sizeHint(option, index).width() - textWidth);
    return textWidth + *extra;
}

QSize MeasuredOnceDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Measures &measures = MeasuredOnceDelegate::measures();
    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    if (index.data(Qt::SizeHintRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    measures.holdFor(option, widget, style);
    const QVariant icon = index.data(Qt::DecorationRole);
    if (icon.isValid() && icon.userType() != QMetaType::QIcon)
        return QStyledItemDelegate::sizeHint(option, index); // a pixmap or colour: measured as it is
    Measures::Item item{index.data(Qt::DisplayRole).toString(), index.data(Qt::FontRole),
                        icon.isValid() ? qvariant_cast<QIcon>(icon).cacheKey() : -1, index.data(Qt::CheckStateRole)};
    const auto known = measures.sizes.constFind(item);
    if (known != measures.sizes.constEnd())
        return *known;
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (measures.sizes.size() >= 100000) // texts renamed long ago
        measures.sizes.clear();
    measures.sizes.insert(std::move(item), size);
    return size;
}

SiteTreeView::SiteTreeView(QWidget *parent) : QTreeWidget(parent)
{
    QFont plain;
    plain.setStyleStrategy(QFont::PreferNoShaping);
    plain.setKerning(false);
    setFont(plain);
}

int SiteTreeView::sizeHintForColumn(int column) const
{
    const auto *delegate = dynamic_cast<const MeasuredOnceDelegate *>(itemDelegate());
    if (column != 0 || !delegate || itemDelegateForColumn(0))
        return QTreeWidget::sizeHintForColumn(column);
    // As Qt's own: a layout still to come is made first.
    const_cast<SiteTreeView *>(this)->executeDelayedItemsLayout();
    ensurePolished();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // As Qt fits a column: the widest item shown, with its indentation;
    // -1 with none shown.
    int widest = -1;
    const int indentation = this->indentation();
    const quint64 measures = delegate->generation(option);
    std::function<void(QTreeWidgetItem *, int)> measure = [&](QTreeWidgetItem *it, int level) {
        if (it->isHidden())
            return;
        const auto *node = dynamic_cast<const NodeItem *>(it);
        std::optional<int> width = node ? node->width(measures) : std::nullopt;
        if (!width) {
            width = delegate->width(option, indexFromItem(it));
            if (node)
                node->keepWidth(measures, *width);
        }
        widest = std::max(widest, level * indentation + *width);
        if (it->isExpanded())
            for (int i = 0; i < it->childCount(); ++i)
                measure(it->child(i), level + 1);
    };
    const int top = rootIsDecorated() ? 1 : 0;
    for (int i = 0; i < topLevelItemCount(); ++i)
        measure(topLevelItem(i), top);
    return widest;
}

SiteTreeWidget::SiteTreeWidget(QTreeWidget *tree) : m_tree(tree) {}

QTreeWidgetItem *SiteTreeWidget::at(Node node) const
{
    if (!node)
        treeError(kErrElementNotFound, QStringLiteral("Element not found"));
    return item(node);
}

SiteTreeWidget::Vulling::Vulling(SiteTreeWidget &tree) : m_tree(tree)
{
    m_tree.m_vullen = true;
}

SiteTreeWidget::Vulling::~Vulling()
{
    m_tree.eindVulling();
}

void SiteTreeWidget::eindVulling()
{
    m_vullen = false;
    if (m_nieuweWortels.isEmpty())
        return;
    m_tree->addTopLevelItems(std::exchange(m_nieuweWortels, {}));
    // In the order of the items, parents before their children.
    std::function<void(QTreeWidgetItem *)> klapUit = [&](QTreeWidgetItem *it) {
        if (m_uitklappen.value(it))
            it->setExpanded(true);
        for (int i = 0; i < it->childCount(); ++i)
            klapUit(it->child(i));
    };
    if (!m_uitklappen.isEmpty())
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
            klapUit(m_tree->topLevelItem(i));
    m_uitklappen.clear();
}

QList<QTreeWidgetItem *> SiteTreeWidget::roots() const
{
    QList<QTreeWidgetItem *> list;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        list << m_tree->topLevelItem(i);
    return list + m_nieuweWortels;
}

SiteTreeWidget::Node SiteTreeWidget::addChild(const QString &parentKey)
{
    if (parentKey.isEmpty() && m_vullen) {
        auto *wortel = new NodeItem;
        m_nieuweWortels << wortel;
        return node(wortel);
    }
    auto *it = new NodeItem;
    if (parentKey.isEmpty()) {
        m_tree->addTopLevelItem(it);
        return node(it);
    }
    QTreeWidgetItem *parent = m_keys.value(parentKey);
    if (!parent) {
        delete it;
        treeError(kErrElementNotFound, QStringLiteral("Element not found: ") + parentKey);
    }
    parent->addChild(it);
    return node(it);
}

SiteTreeWidget::Node SiteTreeWidget::find(const QString &key) const
{
    return node(m_keys.value(key));
}

void SiteTreeWidget::forget(QTreeWidgetItem *it)
{
    m_uitklappen.remove(it);
    for (int i = 0; i < it->childCount(); ++i)
        forget(it->child(i));
    const QString k = it->data(0, KeyRole).toString();
    if (!k.isEmpty() && m_keys.value(k) == it)
        m_keys.remove(k);
}

void SiteTreeWidget::remove(Node n)
{
    QTreeWidgetItem *it = at(n);
    forget(it);
    m_nieuweWortels.removeOne(it);
    delete it;
}

QString SiteTreeWidget::text(Node n) const
{
    return at(n)->text(0);
}
QString SiteTreeWidget::key(Node n) const
{
    return at(n)->data(0, KeyRole).toString();
}
QString SiteTreeWidget::tag(Node n) const
{
    return tagOf(at(n));
}

QString SiteTreeWidget::keyOf(const QTreeWidgetItem *it)
{
    return it->data(0, KeyRole).toString();
}
QString SiteTreeWidget::tagOf(const QTreeWidgetItem *it)
{
    return it->data(0, TagRole).toString();
}
qint32 SiteTreeWidget::foreColorOf(const QTreeWidgetItem *it)
{
    return it->data(0, ColourRole).toInt();
}
void SiteTreeWidget::setTagOf(QTreeWidgetItem *it, const QString &tag)
{
    it->setData(0, TagRole, tag);
}

void SiteTreeWidget::setForeColorOf(QTreeWidgetItem *it, qint32 vbColour)
{
    it->setData(0, ColourRole, vbColour);
    const QColor c = ui::fromVbColor(vbColour);
    if (c.isValid())
        it->setForeground(0, c);
}
bool SiteTreeWidget::bold(Node n) const
{
    return at(n)->font(0).bold();
}
qint32 SiteTreeWidget::foreColor(Node n) const
{
    return foreColorOf(at(n));
}
int SiteTreeWidget::image(Node n) const
{
    return at(n)->data(0, ImageRole).toInt();
}
bool SiteTreeWidget::expanded(Node n) const
{
    QTreeWidgetItem *it = at(n);
    return it->treeWidget() ? it->isExpanded() : m_uitklappen.value(it);
}

void SiteTreeWidget::setText(Node n, const QString &text)
{
    at(n)->setText(0, text);
}
void SiteTreeWidget::setTag(Node n, const QString &tag)
{
    setTagOf(at(n), tag);
}

void SiteTreeWidget::setKey(Node n, const QString &key)
{
    QTreeWidgetItem *it = at(n);
    const QString old = it->data(0, KeyRole).toString();
    if (!key.isEmpty()) {
        // One look-up that also makes the entry (a key is hashed slowly).
        QTreeWidgetItem *&plaats = m_keys[key];
        if (plaats && plaats != it)
            treeError(kErrKeyNotUnique, QStringLiteral("Key is not unique in collection: ") + key);
        plaats = it;
    }
    if (!old.isEmpty() && old != key && m_keys.value(old) == it)
        m_keys.remove(old);
    it->setData(0, KeyRole, key);
}

void SiteTreeWidget::setBold(Node n, bool bold)
{
    QTreeWidgetItem *it = at(n);
    QFont f = it->font(0);
    if (f.bold() == bold)
        return; // a new node is not bold: only categories need the change
    f.setBold(bold);
    it->setFont(0, f);
}

void SiteTreeWidget::setForeColor(Node n, qint32 vbColour)
{
    setForeColorOf(at(n), vbColour);
}

void SiteTreeWidget::setImage(Node n, int image)
{
    QTreeWidgetItem *it = at(n);
    it->setData(0, ImageRole, image);
    if (image < 1 || image > 8) {
        it->setIcon(0, QIcon());
        return;
    }
    it->setIcon(0, actImage(image));
}

void SiteTreeWidget::setExpanded(Node n, bool expanded)
{
    QTreeWidgetItem *it = at(n);
    if (it->treeWidget())
        it->setExpanded(expanded);
    else
        m_uitklappen.insert(it, expanded);
}

void SiteTreeWidget::redraw()
{
    m_tree->viewport()->update();
}

void SiteTreeWidget::clear()
{
    m_keys.clear();
    m_uitklappen.clear();
    qDeleteAll(std::exchange(m_nieuweWortels, {}));
    m_tree->clear();
}

SiteTreeWidget::Node SiteTreeWidget::parent(Node n) const
{
    return node(at(n)->parent());
}

QList<SiteTreeWidget::Node> SiteTreeWidget::children(Node n) const
{
    QList<Node> list;
    QTreeWidgetItem *it = at(n);
    for (int i = 0; i < it->childCount(); ++i)
        list << node(it->child(i));
    return list;
}

QList<SiteTreeWidget::Node> SiteTreeWidget::allNodes() const
{
    QList<Node> list;
    std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *it) {
        list << node(it);
        for (int i = 0; i < it->childCount(); ++i)
            walk(it->child(i));
    };
    for (QTreeWidgetItem *wortel : roots())
        walk(wortel);
    return list;
}

SiteTreeWidget::Node SiteTreeWidget::firstNode() const
{
    const QList<QTreeWidgetItem *> wortels = roots();
    return wortels.isEmpty() ? 0 : node(wortels.first());
}

SiteTreeWidget::Node SiteTreeWidget::selected() const
{
    return node(m_tree->currentItem());
}

void SiteTreeWidget::select(Node n)
{
    if (n)
        m_tree->setCurrentItem(at(n));
}

} // namespace screens
