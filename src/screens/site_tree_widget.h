#pragma once
// The cost-item screen's site tree over a QTreeWidget.
//
// The record classes add and change nodes through records::SiteTree; the
// screen reads the same nodes back (key, tag, bold, colour, image, parent,
// children). A node's properties live in the item's data roles; keys are
// unique and kept in an index, so that looking a node up by key is cheap.
// Colours are kept as VB colour numbers and painted through ui::fromVbColor.

#include "records/site_tree.h"

#include <QFont>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTreeWidget>

class QTreeWidgetItem;

namespace screens {

// The eight pictures of the tree's image list: 1 to 6 one per rubric, 7 for
// categories and facilities, 8 for later phases. Any other index: no icon.
// The same icon each time (made on first use).
QIcon actImage(int index);

// Paints an item as QStyledItemDelegate does and gives its size as that
// does, measured once for each text, font, picture and check state: the
// tree asks for the sizes of all its items again and again (the column as
// wide as the widest item, the height of every row), and laying out a text
// is what costs. The measures are kept for the program's life and shared
// by every delegate of this kind, so that a screen opened again measures
// only the texts it did not show before. They are forgotten when the
// style, the style sheet, the font, the picture size or the item options
// of the tree asking change (and, a great many kept, all at once).
class MeasuredOnceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The width sizeHint gives the item at `index`, found without laying its
    // text out where that gives the same: in a font that is neither shaped
    // nor kerned, a text of plain characters is as wide as its characters
    // together and the overhang of its last one. Each character is measured
    // once for the program, and what an item adds to its text (picture,
    // margins) once for each font, picture and check box. Any other text is
    // measured as sizeHint measures it.
    int width(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // Which measures hold for `option`: the number changes when they are
    // forgotten, and a width found before then may no longer hold.
    quint64 generation(const QStyleOptionViewItem &option) const;

    struct Measures;

private:
    // Kept for the program's life and shared by every delegate of this kind.
    static Measures &measures();
    // The measures, forgotten first unless they hold for `option`.
    static Measures &measuresFor(const QStyleOptionViewItem &option);
};

// The cost-item screen's tree. Its text is neither shaped nor kerned, as
// the tree views of Windows draw it, and its one column is as wide as the
// widest of all the items shown (Qt's own fit looks at no more than a
// thousand of them and lays every text out): long names scroll sideways
// instead of being cut. Give it a MeasuredOnceDelegate.
class SiteTreeView : public QTreeWidget {
public:
    explicit SiteTreeView(QWidget *parent = nullptr);
    int sizeHintForColumn(int column) const override;
};

class SiteTreeWidget : public records::SiteTree {
public:
    explicit SiteTreeWidget(QTreeWidget *tree);

    QTreeWidget *widget() const { return m_tree; }

    Node addChild(const QString &parentKey) override;
    Node find(const QString &key) const override;
    void remove(Node node) override;
    QString text(Node node) const override;
    QString key(Node node) const override;
    void setText(Node node, const QString &text) override;
    void setTag(Node node, const QString &tag) override;
    void setKey(Node node, const QString &key) override;
    void setBold(Node node, bool bold) override;
    void setForeColor(Node node, qint32 vbColour) override;
    void setImage(Node node, int image) override;
    void setExpanded(Node node, bool expanded) override;
    void redraw() override;

    // Removes every node.
    void clear();

    // While a Vulling lives, new root nodes and all nodes under them are made
    // apart from the tree widget, which takes them all at once when it ends
    // (also when the filling fails half way), with the nodes expanded that
    // were. The widget then lays them out once, not after every node.
    class Vulling {
    public:
        explicit Vulling(SiteTreeWidget &tree);
        ~Vulling();
        Vulling(const Vulling &) = delete;
        Vulling &operator=(const Vulling &) = delete;

    private:
        SiteTreeWidget &m_tree;
    };

    QString tag(Node node) const;
    bool bold(Node node) const;
    qint32 foreColor(Node node) const;
    int image(Node node) const;
    bool expanded(Node node) const;
    Node parent(Node node) const;
    QList<Node> children(Node node) const;
    // Every node, depth first in the order shown.
    QList<Node> allNodes() const;
    Node firstNode() const;

    Node selected() const;
    void select(Node node);

    // The properties of an item of any tree this class fills.
    static QString keyOf(const QTreeWidgetItem *item);
    static QString tagOf(const QTreeWidgetItem *item);
    static qint32 foreColorOf(const QTreeWidgetItem *item);
    static void setTagOf(QTreeWidgetItem *item, const QString &tag);
    static void setForeColorOf(QTreeWidgetItem *item, qint32 vbColour);

    static QTreeWidgetItem *item(Node node) { return reinterpret_cast<QTreeWidgetItem *>(node); }
    static Node node(QTreeWidgetItem *item) { return reinterpret_cast<Node>(item); }

private:
    QTreeWidgetItem *at(Node node) const;
    void forget(QTreeWidgetItem *item);
    // The root nodes: those of the widget, then those not yet in it.
    QList<QTreeWidgetItem *> roots() const;
    void eindVulling();

    QTreeWidget *m_tree;
    QHash<QString, QTreeWidgetItem *> m_keys;
    bool m_vullen = false;
    QList<QTreeWidgetItem *> m_nieuweWortels;
    // Whether nodes not yet in the widget are to be expanded.
    QHash<QTreeWidgetItem *, bool> m_uitklappen;
};

} // namespace screens
