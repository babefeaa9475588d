#include "screens/site_tree_widget.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "platform/ui/vb_color.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTreeWidget>

#include <array>
#include <functional>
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
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        QVariant &v = m_roles[size_t(i)];
        if (v.isValid() && v == value)
            return; // unchanged, as QTreeWidgetItem leaves it
        v = value;
        emitDataChanged();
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
    QFont font;
    QSize iconSize;
    QStyleOptionViewItem::ViewItemFeatures features;
    int position = -1;
    QHash<Item, QSize> sizes;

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

QSize MeasuredOnceDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    static Measures measures;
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
