#pragma once
// The columns of a user's data file, one row per column in the order of its
// table, with everything the program knows of each: its type, what the upgrade
// of an older file does with it and what the site import gives a field that
// an export of an older program lacks. The template data file
// (data/template.sql) holds exactly these tables, columns and indexes; the
// upgrade (shell/datafile_upgrade.cpp), the import (shell/site_import.cpp)
// and the tests read this table, so a new column is written here once.

#include "platform/db/jet_types.h"

#include <QVariant>

#include <cmath>
#include <strings.h>

namespace records {

// What an older file or export gets for a column it lacks.
enum class Vulling {
    Geen,                       // nothing: the column stays empty
    Getal,                      // the number `getal`
    Tekst,                      // the text `tekst`
    EersteJanuariVanJaarNazorg, // 1 January of the row's after-care year intJaarNazorg; empty without a year
};

struct Standaard {
    Vulling soort = Vulling::Geen;
    double getal = 0;
    const char *tekst = nullptr;
};

constexpr Standaard getal(double g)
{
    return {Vulling::Getal, g, nullptr};
}

constexpr Standaard tekst(const char *t)
{
    return {Vulling::Tekst, 0, t};
}

constexpr Standaard kEersteJanuariVanJaarNazorg{Vulling::EersteJanuariVanJaarNazorg, 0, nullptr};

struct DatabestandKolom {
    const char *tabel = nullptr;
    const char *kolom = nullptr;
    db::JetKind soort = db::JetKind::Unknown;
    int breedte = 0;                          // characters of a Text column, else 0
    bool verplicht = false;                   // NOT NULL
    const char *standaardInBestand = nullptr; // the column's DEFAULT, as SQLite reports it; nullptr: none
    // The step of the upgrade that adds the column to an older file (10
    // widens it); 0 for a column every format the upgrade knows has.
    int upgradeStap = 0;
    Standaard standaard{};    // for existing rows of an older file, or a field an export lacks
    bool upgradeVult = false; // the upgrade fills every existing row with `standaard`
    // The import takes `standaard` without a message for a field the export
    // lacks; for any other missing field it shows a message and takes 0.
    bool importVult = false;
};

// The tables, with the record class that reads a site's rows of it
// (nullptr: none; the screens' lists read the lookup tables, the format
// check tblSYS).
struct DatabestandTabel {
    const char *tabel;
    const char *record;
};

inline constexpr DatabestandTabel kDatabestandTabellen[] = {
    {"tblStort", "clsStort"}, {"tblInrichting", "clsVoorz"}, {"tblAct", "clsAct"}, {"tblTonnage", "clsTonnage"},
    {"tblProv", nullptr},     {"tblObjectCat", nullptr},     {"tblSYS", nullptr},
};

// Column order is the order of each table in the template; idrAct_ID must
// stay the first column of tblAct, because a further phase of a cost item is
// made by copying every column after the first, by position.
inline constexpr DatabestandKolom kDatabestandKolommen[] = {
    {.tabel = "tblStort", .kolom = "idrStort_ID", .soort = db::JetKind::AutoNumber},
    {.tabel = "tblStort", .kolom = "strStortNaam", .soort = db::JetKind::Text, .breedte = 50},
    {.tabel = "tblStort", .kolom = "strRIVMnr", .soort = db::JetKind::Text, .breedte = 50},
    {.tabel = "tblStort", .kolom = "bytProv_REF", .soort = db::JetKind::Byte},
    {.tabel = "tblStort", .kolom = "memVestigingsadres", .soort = db::JetKind::Memo},
    {.tabel = "tblStort", .kolom = "intStortType", .soort = db::JetKind::Integer},
    {.tabel = "tblStort", .kolom = "strVergNaam", .soort = db::JetKind::Text, .breedte = 100},
    {.tabel = "tblStort", .kolom = "strVergPostAdres", .soort = db::JetKind::Text, .breedte = 255},
    {.tabel = "tblStort", .kolom = "strVergContPers", .soort = db::JetKind::Text, .breedte = 100},
    {.tabel = "tblStort", .kolom = "strVergTel", .soort = db::JetKind::Text, .breedte = 50},
    {.tabel = "tblStort", .kolom = "strVergFax", .soort = db::JetKind::Text, .breedte = 50},
    {.tabel = "tblStort", .kolom = "strVergEmail", .soort = db::JetKind::Text, .breedte = 100},
    {.tabel = "tblStort", .kolom = "strInvNaam", .soort = db::JetKind::Text, .breedte = 100},
    {.tabel = "tblStort", .kolom = "strInvPostAdres", .soort = db::JetKind::Text, .breedte = 255},
    {.tabel = "tblStort", .kolom = "strInvContPers", .soort = db::JetKind::Text, .breedte = 100},
    {.tabel = "tblStort", .kolom = "strInvTel", .soort = db::JetKind::Text, .breedte = 50},
    {.tabel = "tblStort", .kolom = "strInvFax", .soort = db::JetKind::Text, .breedte = 50},
    {.tabel = "tblStort", .kolom = "strInvEmail", .soort = db::JetKind::Text, .breedte = 100},
    {.tabel = "tblStort", .kolom = "sngRentePerc", .soort = db::JetKind::Single},
    {.tabel = "tblStort", .kolom = "sngInflPerc", .soort = db::JetKind::Single},
    {.tabel = "tblStort",
     .kolom = "dtmAanvangNazorg",
     .soort = db::JetKind::Date,
     .upgradeStap = 6,
     .standaard = kEersteJanuariVanJaarNazorg,
     .upgradeVult = true,
     .importVult = true},
    {.tabel = "tblStort", .kolom = "intJaarNazorg", .soort = db::JetKind::Integer},
    {.tabel = "tblStort", .kolom = "intJaarPrijsPeil", .soort = db::JetKind::Integer},
    {.tabel = "tblStort", .kolom = "bytBedrijfsGebonden", .soort = db::JetKind::Byte},
    {.tabel = "tblStort", .kolom = "bytObjectGebonden", .soort = db::JetKind::Byte},
    {.tabel = "tblStort", .kolom = "bytheffing", .soort = db::JetKind::Byte},
    {.tabel = "tblStort", .kolom = "intStartjaarHeffing", .soort = db::JetKind::Integer},
    {.tabel = "tblStort", .kolom = "intEindjaarHeffing", .soort = db::JetKind::Integer},
    {.tabel = "tblStort", .kolom = "sngNazorgOpp", .soort = db::JetKind::Single},
    {.tabel = "tblStort", .kolom = "sngAlgAppKostenBasis", .soort = db::JetKind::Single},
    {.tabel = "tblStort",
     .kolom = "sngAppKostenPerc",
     .soort = db::JetKind::Single,
     .upgradeStap = 1,
     .standaard = getal(3),
     .upgradeVult = true,
     .importVult = true},
    {.tabel = "tblStort",
     .kolom = "bytRapEval",
     .soort = db::JetKind::Byte,
     .upgradeStap = 9,
     .standaard = getal(0),
     .upgradeVult = true},
    {.tabel = "tblStort",
     .kolom = "sngRapEvalMin",
     .soort = db::JetKind::Currency,
     .upgradeStap = 7,
     .standaard = getal(3500),
     .upgradeVult = true},
    {.tabel = "tblStort",
     .kolom = "sngRapEvalPerHa",
     .soort = db::JetKind::Currency,
     .upgradeStap = 2,
     .standaard = getal(225),
     .upgradeVult = true,
     .importVult = true},
    {.tabel = "tblStort",
     .kolom = "sngRapEvalMax",
     .soort = db::JetKind::Currency,
     .upgradeStap = 8,
     .standaard = getal(9000),
     .upgradeVult = true},
    {.tabel = "tblStort", .kolom = "sngAlgCommunicatieKosten", .soort = db::JetKind::Single},
    {.tabel = "tblStort",
     .kolom = "sngOnvoorzien",
     .soort = db::JetKind::Single,
     .upgradeStap = 3,
     .standaard = getal(10),
     .upgradeVult = true},
    {.tabel = "tblStort",
     .kolom = "sngOntwerpdirectie",
     .soort = db::JetKind::Single,
     .upgradeStap = 4,
     .standaard = getal(12),
     .upgradeVult = true},
    {.tabel = "tblStort", .kolom = "sngAlgRisicoBedrag", .soort = db::JetKind::Single},
    {.tabel = "tblStort",
     .kolom = "memStandaardExportDir",
     .soort = db::JetKind::Memo,
     .upgradeStap = 5,
     .standaard = tekst("c:\\"),
     .upgradeVult = true,
     .importVult = true},
    {.tabel = "tblStort", .kolom = "intCL_REF", .soort = db::JetKind::Integer},
    {.tabel = "tblInrichting", .kolom = "idrInrichting_ID", .soort = db::JetKind::AutoNumber},
    {.tabel = "tblInrichting", .kolom = "lngStort_REF", .soort = db::JetKind::Long},
    {.tabel = "tblInrichting", .kolom = "bytObjectCat_REF", .soort = db::JetKind::Byte},
    {.tabel = "tblInrichting", .kolom = "strObject", .soort = db::JetKind::Text, .breedte = 100},
    {.tabel = "tblAct", .kolom = "idrAct_ID", .soort = db::JetKind::AutoNumber},
    {.tabel = "tblAct", .kolom = "lngStort_REF", .soort = db::JetKind::Long},
    {.tabel = "tblAct", .kolom = "lngInrichting_REF", .soort = db::JetKind::Long},
    {.tabel = "tblAct", .kolom = "bytRubriek_REF", .soort = db::JetKind::Byte},
    {.tabel = "tblAct", .kolom = "strAct", .soort = db::JetKind::Text, .breedte = 255},
    {.tabel = "tblAct", .kolom = "bytOptieStart", .soort = db::JetKind::Byte},
    {.tabel = "tblAct", .kolom = "intStartAbs", .soort = db::JetKind::Integer},
    {.tabel = "tblAct", .kolom = "intStartRel", .soort = db::JetKind::Integer},
    {.tabel = "tblAct", .kolom = "bytStartBA", .soort = db::JetKind::Byte},
    {.tabel = "tblAct", .kolom = "intStartBA", .soort = db::JetKind::Integer},
    {.tabel = "tblAct", .kolom = "bytOptieEind", .soort = db::JetKind::Byte},
    {.tabel = "tblAct", .kolom = "intEindAbs", .soort = db::JetKind::Integer},
    {.tabel = "tblAct", .kolom = "intEindRel", .soort = db::JetKind::Integer},
    {.tabel = "tblAct", .kolom = "bytEindBA", .soort = db::JetKind::Byte},
    {.tabel = "tblAct", .kolom = "intEindBA", .soort = db::JetKind::Integer},
    {.tabel = "tblAct", .kolom = "bytOptieKosten", .soort = db::JetKind::Byte},
    {.tabel = "tblAct", .kolom = "sngPercInvest", .soort = db::JetKind::Single},
    {.tabel = "tblAct", .kolom = "sngKostenInvest", .soort = db::JetKind::Single},
    {.tabel = "tblAct", .kolom = "sngKostenTotaal", .soort = db::JetKind::Single},
    {.tabel = "tblAct", .kolom = "sngKostenPE", .soort = db::JetKind::Single},
    {.tabel = "tblAct", .kolom = "sngAantal", .soort = db::JetKind::Single},
    {.tabel = "tblAct", .kolom = "strEenheid", .soort = db::JetKind::Text, .breedte = 50, .upgradeStap = 10},
    {.tabel = "tblAct", .kolom = "bytOptieFreq", .soort = db::JetKind::Byte},
    {.tabel = "tblAct", .kolom = "intFreqX", .soort = db::JetKind::Integer},
    {.tabel = "tblAct", .kolom = "bytIsQOR", .soort = db::JetKind::Byte},
    {.tabel = "tblAct", .kolom = "lngClitem_REF", .soort = db::JetKind::Long},
    {.tabel = "tblAct",
     .kolom = "bytCombineer",
     .soort = db::JetKind::Byte,
     .verplicht = true,
     .standaardInBestand = "0",
     .upgradeStap = 11,
     .standaard = getal(0),
     .upgradeVult = true,
     .importVult = true},
    {.tabel = "tblAct",
     .kolom = "bytTypeVervangingsToeslag",
     .soort = db::JetKind::Byte,
     .verplicht = true,
     .standaardInBestand = "0",
     .upgradeStap = 12,
     .standaard = getal(0),
     .upgradeVult = true,
     .importVult = true},
    {.tabel = "tblAct",
     .kolom = "sngVervangingsToeslagPerc",
     .soort = db::JetKind::Single,
     .upgradeStap = 13,
     .standaard = getal(0),
     .importVult = true},
    {.tabel = "tblAct", .kolom = "dtmMut", .soort = db::JetKind::Date},
    {.tabel = "tblAct", .kolom = "strOpm", .soort = db::JetKind::Text, .breedte = 255},
    {.tabel = "tblAct", .kolom = "strNazorgplanRef", .soort = db::JetKind::Text, .breedte = 255},
    {.tabel = "tblTonnage", .kolom = "idrTonnage_ID", .soort = db::JetKind::AutoNumber},
    {.tabel = "tblTonnage", .kolom = "lngStort_REF", .soort = db::JetKind::Long},
    {.tabel = "tblTonnage", .kolom = "intKalJaar", .soort = db::JetKind::Integer},
    {.tabel = "tblTonnage", .kolom = "lngTonnage", .soort = db::JetKind::Long},
    {.tabel = "tblProv", .kolom = "bytProv_ID", .soort = db::JetKind::Byte, .verplicht = true},
    {.tabel = "tblProv", .kolom = "strProvNaam", .soort = db::JetKind::Text, .breedte = 50},
    {.tabel = "tblObjectCat", .kolom = "bytObjectCat_ID", .soort = db::JetKind::Byte, .verplicht = true},
    {.tabel = "tblObjectCat", .kolom = "strObjectCat", .soort = db::JetKind::Text, .breedte = 50},
    {.tabel = "tblSYS", .kolom = "strSYS_ID", .soort = db::JetKind::Text, .breedte = 50, .verplicht = true},
    {.tabel = "tblSYS", .kolom = "strSYSvalue", .soort = db::JetKind::Text, .breedte = 255},
};

struct DatabestandIndex {
    const char *naam;
    const char *tabel;
    const char *kolommen; // between the parentheses of CREATE INDEX
    bool uniek;
};

// A key of a text column is compared COLLATE BINARY (docs/database-files.md,
// "Text comparison").
inline constexpr DatabestandIndex kDatabestandIndexen[] = {
    {"idxStortNaam", "tblStort", "strStortNaam COLLATE BINARY", false},
    {"idxStortProvType", "tblStort", "bytProv_REF, intStortType", false},
    {"idxInrichtingStort", "tblInrichting", "lngStort_REF", false},
    {"idxActStort", "tblAct", "lngStort_REF", false},
    {"idxActInrichting", "tblAct", "lngInrichting_REF", false},
    {"idxTonnageStort", "tblTonnage", "lngStort_REF, intKalJaar", false},
    {"idxProvID", "tblProv", "bytProv_ID", true},
    {"idxObjectCatID", "tblObjectCat", "bytObjectCat_ID", true},
    {"idxSYSID", "tblSYS", "strSYS_ID COLLATE BINARY", true},
};

// The row of `kolom` of `tabel`, names compared without regard to case;
// nullptr when the data file has no such column.
inline const DatabestandKolom *databestandKolom(const char *tabel, const char *kolom)
{
    for (const DatabestandKolom &k : kDatabestandKolommen)
        if (strcasecmp(k.tabel, tabel) == 0 && strcasecmp(k.kolom, kolom) == 0)
            return &k;
    return nullptr;
}

// The value of a number or a text (a whole number as an integer, as the
// column stores it); Null for the other kinds, which their users derive.
inline QVariant standaardWaarde(const Standaard &s)
{
    switch (s.soort) {
    case Vulling::Getal:
        if (s.getal == std::trunc(s.getal))
            return QVariant(int(s.getal));
        return QVariant(s.getal);
    case Vulling::Tekst:
        return QVariant(QString::fromUtf8(s.tekst));
    case Vulling::Geen:
    case Vulling::EersteJanuariVanJaarNazorg:
        break;
    }
    return QVariant();
}

} // namespace records
