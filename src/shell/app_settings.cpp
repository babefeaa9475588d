#include "shell/app_settings.h"

#include "shell/file_locations.h"
#include "shell/program_info.h"
#include "shell/program_state.h"

#include "platform/core/error.h"
#include "platform/settings/setting_readers.h"
#include "platform/settings/settings_store.h"
#include "platform/text/number_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>

namespace modMain {

QString LeesInstelling(const QString &sleutel, const QString &standaard)
{
    return settings::GetSetting(QLatin1String(kInstellingenApp), pfunRegSectie(), sleutel, standaard);
}

void BewaarInstelling(const QString &sleutel, const QString &waarde)
{
    settings::SaveSetting(QLatin1String(kInstellingenApp), pfunRegSectie(), sleutel, waarde);
}

QString LeesAlgemeneInstelling(const QString &sleutel, const QString &standaard)
{
    const QString app = QLatin1String(kInstellingenApp);
    const QString algemeen = settings::GetSetting(app, QLatin1String(kAlgemeneSectie), sleutel);
    if (!algemeen.isEmpty())
        return algemeen;
    // This version's own, then the earlier ones, newest first.
    for (const QString &sectie : QStringList{pfunRegSectie()} + EerdereSecties()) {
        const QString waarde = settings::GetSetting(app, sectie, sleutel);
        if (!waarde.isEmpty())
            return waarde;
    }
    return standaard;
}

namespace {

struct Versie {
    int hoofdversie = 0;
    int subversie = 0;
    auto operator<=>(const Versie &) const = default;
};

// The program version whose section `sectie` is, or nothing for another
// section (the section kAlgemeneSectie among them).
std::optional<Versie> versieVanSectie(const QString &sectie)
{
    static const QRegularExpression vorm(QStringLiteral("^TAVIR([0-9]{1,4})_([0-9]{1,4})$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = vorm.match(sectie);
    if (!m.hasMatch())
        return std::nullopt;
    return Versie{m.captured(1).toInt(), m.captured(2).toInt()};
}

} // namespace

QStringList EerdereSecties()
{
    const Versie deze{gVersie.major, gVersie.minor};
    QList<std::pair<Versie, QString>> eerder;
    for (const QString &sectie : settings::GetSections(QLatin1String(kInstellingenApp))) {
        const std::optional<Versie> v = versieVanSectie(sectie);
        if (v && *v < deze)
            eerder.append({*v, sectie});
    }
    std::stable_sort(eerder.begin(), eerder.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList secties;
    for (const auto &e : eerder)
        secties << e.second;
    return secties;
}

void NeemInstellingenOver()
{
    const QString app = QLatin1String(kInstellingenApp);
    if (settings::HasSection(app, pfunRegSectie()))
        return;
    const QStringList eerder = EerdereSecties();
    if (eerder.isEmpty())
        return;
    try {
        settings::CopySection(app, eerder.first(), pfunRegSectie());
    } catch (const platform::Error &) {
        // Not stored: this run starts from the defaults, as it would
        // without an earlier version, and the next start tries again.
    }
}

QString pfunStandaardDatabestand()
{
    return pfunDataMap() + QStringLiteral("/dbQORdata_1.mdb");
}

namespace {

QString lees(const char *sleutel)
{
    return LeesInstelling(QLatin1String(sleutel));
}

// A colour number is 0x00BBGGRR; anything outside that range is no colour.
qint32 leesKleur(const char *sleutel, qint32 standaard)
{
    const qint32 kleur = settings::toLong(lees(sleutel), standaard);
    return (kleur < 0 || kleur > 0xFFFFFF) ? standaard : kleur;
}

// The VAT percentage takes what its field on the report screen takes: 0 to
// 30. Anything else (a negative or absurd percentage) is no VAT setting.
float leesBTWPerc(float standaard)
{
    const float perc = settings::toFloat(lees(kInstBTW), standaard);
    return (perc >= 0.0f && perc <= 30.0f) ? perc : standaard;
}

} // namespace

void LeesInstellingen()
{
    gstrDatabestand = LeesInstelling(QLatin1String(kInstDatabestand));
    if (gstrDatabestand.isEmpty())
        gstrDatabestand = pfunStandaardDatabestand(); // an empty name names no file

    gbytProxySetting = settings::toByte(lees(kInstProxySetting), 0);
    if (gbytProxySetting > 2)
        gbytProxySetting = 0; // only 0, 1 and 2 mean something
    gstrProxyNaam = lees(kInstProxyNaam);
    {
        // A TCP port; the old 16-bit reading refused ports above 32767.
        const qint32 poort = settings::toLong(lees(kInstProxyPoort), 0);
        gintProxyPoort = poort >= 0 && poort <= 65535 ? poort : 0;
    }
    gblnAutoUpdateOnStart = settings::toBool(lees(kInstAutoUpdate), false);
    gstrUpdateServer = LeesAlgemeneInstelling(QLatin1String(kInstUpdateServer)).trimmed();

    glngKleurVoorz = leesKleur(kInstKleurVoorz, 16384);
    glngKleurAct = leesKleur(kInstKleurAct, 128);
    gblnTreeSingleSel = settings::toBool(lees(kInstTreeSingleSel), false);
    gblnTreeLines = settings::toBool(lees(kInstTreeLines), true);
    gblnTreePlusMin = settings::toBool(lees(kInstTreePlusMin), false);
    gsngBTWPerc = leesBTWPerc(19.0f);

    gblnInstellingenGelezen = true;
}

void BewaarBTWPerc()
{
    if (!gblnInstellingenGelezen)
        return;
    BewaarInstelling(QLatin1String(kInstBTW), vb::CStr(gsngBTWPerc));
}

} // namespace modMain
