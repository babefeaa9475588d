/*
 * Keeps a program's per-user settings, as sections of text keys, in an INI file through QSettings.
 * Section and key names match without regard to case. Each public function opens its own
 * QSettings, so calls share only the file. Reads use whichever spelling is stored. Writes keep one
 * spelling per key, and commit() syncs the file and throws a platform::Error when it cannot be
 * written.
 */
#include "platform/settings/settings_store.h"

#include "platform/core/error.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <utility>

namespace settings {

namespace {

// A fresh view of the user-scope INI file for `appName`; nothing of it outlives the calling
// function.
QSettings open(const QString &appName)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(kOrganisation), appName);
}

// The stored spelling of `name` among `names`, or `name` itself when none
// matches without regard to case. An exact match wins.
QString storedName(const QStringList &names, const QString &name)
{
    // With names {"Window", "window"}, the name "window" returns "window", while "WINDOW" returns
    // "Window", the first case-insensitive match in list order.
    if (names.contains(name))
        return name;
    for (const QString &n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    // No match: the caller's spelling is used, so a new section or key is created as given.
    return name;
}

// Every stored spelling of `name`.
QStringList storedNames(const QStringList &names, const QString &name)
{
    QStringList result;
    for (const QString &n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            result << n;
    return result;
}

QString valueText(const QVariant &value)
{
    // A value written by hand as a list (a,b) comes back as a QStringList.
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void commit(QSettings &store, const QString &section, const QString &key)
{
    store.sync();
    // sync() first, so a failed write shows in status() here and is not lost when the store is
    // destroyed.
    if (store.status() == QSettings::NoError)
        return;
    // An empty key means the whole section, as DeleteSetting of a section and CopySection pass it.
    const QString what = key.isEmpty() ? QStringLiteral("De instellingen van sectie %1").arg(section)
                                       : QStringLiteral("De instelling %1 (sectie %2)").arg(key, section);
    throw platform::Error(kWriteError,
                          QStringLiteral("%1 kan niet worden opgeslagen in %2. Controleer of de map "
                                         "beschrijfbaar is.")
                              .arg(what, QDir::toNativeSeparators(store.fileName())),
                          QStringLiteral("SaveSetting"));
}

} // namespace

QString GetSetting(const QString &appName, const QString &section, const QString &key, const QString &defaultValue)
{
    QSettings store = open(appName);
    const QString group = storedName(store.childGroups(), section);
    store.beginGroup(group);
    const QString name = storedName(store.childKeys(), key);
    const QVariant value = store.value(name);
    store.endGroup();
    // Only a missing key gives the default; a stored empty value comes back as an empty string.
    return value.isValid() ? valueText(value) : defaultValue;
}

void SaveSetting(const QString &appName, const QString &section, const QString &key, const QString &value)
{
    QSettings store = open(appName);
    // Only one spelling of the section is written to; other spellings of it keep their keys.
    store.beginGroup(storedName(store.childGroups(), section));
    const QStringList keys = store.childKeys();
    const QString name = storedName(keys, key);
    // Leave no other spelling of the key behind to shadow the new value.
    for (const QString &other : storedNames(keys, key))
        if (other != name)
            store.remove(other);
    store.setValue(name, value);
    store.endGroup();
    commit(store, section, key);
}

void DeleteSetting(const QString &appName, const QString &section, const QString &key)
{
    QSettings store = open(appName);
    // Every spelling of the section is handled: with an empty key each is removed whole, otherwise
    // only every spelling of the key inside it.
    const QStringList groups = storedNames(store.childGroups(), section);
    if (groups.isEmpty())
        return;
    for (const QString &group : groups) {
        if (key.isEmpty()) {
            store.remove(group);
            continue;
        }
        store.beginGroup(group);
        for (const QString &name : storedNames(store.childKeys(), key))
            store.remove(name);
        store.endGroup();
    }
    commit(store, section, key);
}

QStringList GetSections(const QString &appName)
{
    QSettings store = open(appName);
    QStringList sections;
    for (const QString &group : store.childGroups()) {
        store.beginGroup(group);
        // A group that holds only subgroups has no keys of its own and is not listed as a section.
        const bool keys = !store.childKeys().isEmpty();
        store.endGroup();
        if (keys)
            sections << group;
    }
    return sections;
}

bool HasSection(const QString &appName, const QString &section)
{
    // GetSections reopens the file, so this sees the stored state at call time.
    return !storedNames(GetSections(appName), section).isEmpty();
}

void CopySection(const QString &appName, const QString &from, const QString &to)
{
    QSettings store = open(appName);
    const QStringList groups = store.childGroups();
    store.beginGroup(storedName(groups, from));
    QList<std::pair<QString, QVariant>> values;
    for (const QString &key : store.childKeys())
        values.append({key, store.value(key)});
    store.endGroup();
    // A source without keys leaves `to` untouched and writes nothing.
    if (values.isEmpty())
        return;
    store.beginGroup(storedName(groups, to));
    const QStringList keys = store.childKeys();
    for (const auto &[key, value] : values) {
        // One spelling of each key, as SaveSetting leaves it.
        const QString name = storedName(keys, key);
        for (const QString &other : storedNames(keys, key))
            if (other != name)
                store.remove(other);
        // Values pass through valueText, so a list read from the source is stored as comma-joined
        // text.
        store.setValue(name, valueText(value));
    }
    store.endGroup();
    commit(store, to, QString());
}

QString settingsFile(const QString &appName)
{
    return open(appName).fileName();
}

} // namespace settings
