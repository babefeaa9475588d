#pragma once
// The program's settings in the per-user store: application "Kettrilon-QOR",
// the section of this program version (pfunRegSectie). Every value is text;
// a missing key, or a text that does not convert to the setting's type,
// gives the setting's default.
//
// One setting holds for every program version: the update server's
// address, in the section "TAVIR", which carries no version. It belongs to
// the place the program is used in, not to a version, and a program update
// must still find the server it came from: an address kept per version
// would be gone with the first update. Nothing needs copying, so an
// administrator who changes it later reaches every version at once.

#include <QString>
#include <QStringList>

namespace modMain {

inline constexpr const char *kInstellingenApp = "Kettrilon-QOR";

// Keys
inline constexpr const char *kInstDatabestand = "ConDATAfilenaam";
inline constexpr const char *kInstHuidigeStort = "HUIDIGSTORT_ID";
inline constexpr const char *kInstProxySetting = "bytProxySetting";
inline constexpr const char *kInstProxyNaam = "strProxyNaam";
inline constexpr const char *kInstProxyPoort = "intProxyPoort";
inline constexpr const char *kInstAutoUpdate = "vwAutoUpdateOnStart";
inline constexpr const char *kInstKleurVoorz = "vwKLEURVoorz";
inline constexpr const char *kInstKleurAct = "vwKLEURAct";
inline constexpr const char *kInstTreeSingleSel = "vwTreeSingleSel";
inline constexpr const char *kInstTreeLines = "vwTreeLines";
inline constexpr const char *kInstTreePlusMin = "vwTreePlusMin";
inline constexpr const char *kInstBTW = "BTW_PROCENTEN";
// The update server (scheme and host, "https://updates.example.nl"); the
// update folder and the help page lie below it. Set by an administrator
// (or a user) in the section kAlgemeneSectie.
inline constexpr const char *kInstUpdateServer = "strUpdateServer";

// The section of the settings that hold for every program version.
inline constexpr const char *kAlgemeneSectie = "TAVIR";

// The stored text of `sleutel` in this version's section, or `standaard`.
QString LeesInstelling(const QString &sleutel, const QString &standaard = QString());
// Stores `waarde` under `sleutel`; raises platform::Error (75) when it cannot be written.
void BewaarInstelling(const QString &sleutel, const QString &waarde);

// The stored text of a setting that holds for every program version: from
// the section kAlgemeneSectie; where that has none, from the section of
// this version or else of the newest earlier version that has one (where
// an address was written before it had a section of its own), else
// `standaard`.
QString LeesAlgemeneInstelling(const QString &sleutel, const QString &standaard = QString());

// The stored sections of program versions before this one ("TAVIR" + major
// + "_" + minor, any case), newest first. Versions are compared by their
// numbers, major first: 3.10 comes after 3.9, and 4.0 after both.
QStringList EerdereSecties();

// The first start of a program version: when its own section holds no
// setting yet, every setting of the newest earlier version's section is
// stored in it, so that a program update keeps the user's data file, proxy,
// colours and the rest. It happens once: from then on the version has a
// section of its own, which is never overwritten. Says nothing; a store
// that cannot be written leaves the section missing (and the defaults in
// force), and the next start tries again.
void NeemInstellingenOver();

// The default data file: dbQORdata_1.mdb in the program folder, or in the
// user's own data folder when the program is installed (file_locations.h).
QString pfunStandaardDatabestand();

// Reads every setting the start routine keeps in memory into the program
// state (data file, proxy, update check, tree colours and switches, VAT)
// and marks the settings as read.
void LeesInstellingen();

// Writes the VAT percentage, in the regional number form ("17,5"). Does
// nothing while the settings have not been read, so that a value the
// program never read is never stored.
void BewaarBTWPerc();

} // namespace modMain
