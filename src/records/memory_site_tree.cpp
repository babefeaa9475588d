/*
 * Keeps a tree of nodes in memory. Each node is an Item owned by a map keyed by a node number;
 * numbers are handed out upward from 1, and 0 means no node. Parent links, ordered child lists and
 * a root list give the structure. The lookup at throws element-not-found for an unknown number, so
 * every accessor and setter raises on a removed or never-made node. Keys are found by a linear
 * scan, and setKey keeps every non-empty key unique.
 */
#include "records/memory_site_tree.h"

#include "platform/core/error.h"
#include "platform/core/error_numbers.h"
#include "records/codes.h"

#include <algorithm>

namespace records {

MemorySiteTree::MemorySiteTree() = default;
MemorySiteTree::~MemorySiteTree() = default;

MemorySiteTree::Item &MemorySiteTree::at(Node node)
{
    auto it = m_items.find(node);
    if (it == m_items.end())
        throw platform::Error(kErrElementNotFound, QStringLiteral("Element not found"), QStringLiteral("TreeView"));
    return *it->second;
}

const MemorySiteTree::Item &MemorySiteTree::at(Node node) const
{
    // The const overload reuses the non-const lookup; it only reads, so the const_cast changes
    // nothing.
    return const_cast<MemorySiteTree *>(this)->at(node);
}

SiteTree::Node MemorySiteTree::addChild(const QString &parentKey)
{
    // An empty parentKey adds a root. A non-empty key that matches nothing throws before any node
    // is made.
    Node parent = 0;
    if (!parentKey.isEmpty()) {
        parent = find(parentKey);
        if (parent == 0)
            throw platform::Error(kErrElementNotFound, QStringLiteral("Element not found"), QStringLiteral("TreeView"));
    }
    // Numbers are never reused after remove, because m_next only grows.
    const Node node = m_next++;
    auto item = std::make_unique<Item>();
    item->parent = parent;
    m_items.emplace(node, std::move(item));
    if (parent)
        at(parent).children.push_back(node);
    else
        m_roots.push_back(node);
    return node;
}

SiteTree::Node MemorySiteTree::find(const QString &key) const
{
    // The empty key never matches, so new nodes, which have no key, cannot be found by key.
    if (key.isEmpty())
        return 0;
    for (const auto &[node, item] : m_items)
        if (item->key == key)
            return node;
    return 0;
}

void MemorySiteTree::remove(Node node)
{
    Item &item = at(node);
    // The child list is copied because each recursive remove erases that child from the list being
    // walked.
    const std::vector<Node> children = item.children;
    for (Node child : children)
        remove(child);
    // The node is unlinked from its parent's children, or from the roots, before its Item is
    // erased; item stays valid until the erase.
    auto &siblings = item.parent ? at(item.parent).children : m_roots;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
    m_items.erase(node);
}

QString MemorySiteTree::text(Node node) const
{
    return at(node).text;
}
QString MemorySiteTree::key(Node node) const
{
    return at(node).key;
}
void MemorySiteTree::setText(Node node, const QString &text)
{
    at(node).text = text;
}
void MemorySiteTree::setTag(Node node, const QString &tag)
{
    at(node).tag = tag;
}

void MemorySiteTree::setKey(Node node, const QString &key)
{
    Item &item = at(node);
    // Giving a node its own key again is allowed. The empty key skips the check, because find
    // returns 0 for it.
    const Node other = find(key);
    if (other != 0 && other != node)
        throw platform::Error(kErrKeyNotUnique, QStringLiteral("Key is not unique in collection"),
                              QStringLiteral("TreeView"));
    item.key = key;
}

void MemorySiteTree::setBold(Node node, bool bold)
{
    at(node).bold = bold;
}
void MemorySiteTree::setForeColor(Node node, qint32 vbColour)
{
    at(node).foreColor = vbColour;
}
void MemorySiteTree::setImage(Node node, int image)
{
    at(node).image = image;
}
void MemorySiteTree::setExpanded(Node node, bool expanded)
{
    at(node).expanded = expanded;
}

const MemorySiteTree::Item &MemorySiteTree::item(Node node) const
{
    return at(node);
}

const MemorySiteTree::Item *MemorySiteTree::itemByKey(const QString &key) const
{
    const Node node = find(key);
    return node ? &at(node) : nullptr;
}

QStringList MemorySiteTree::childKeys(const QString &parentKey) const
{
    QStringList keys;
    const Item *parent = itemByKey(parentKey);
    // An unknown or empty parent key gives an empty list rather than an error, and never the
    // roots.
    if (!parent)
        return keys;
    for (Node child : parent->children)
        keys << at(child).key;
    return keys;
}

void MemorySiteTree::voegCategorieKnopenToe(qint32 foreColor)
{
    // Each category from 1 to 7 gets a new root whose properties ZetNodeEigenschappen sets from
    // the category's name and key.
    for (int category = 1; category <= 7; ++category) {
        const Node node = addChild(QString());
        ZetNodeEigenschappen(*this, node, objectCatNaam(category), keyObjectCat(category), QStringLiteral("?"), true,
                             foreColor, kImageVoorziening, true);
    }
}

} // namespace records
