// The Forest catalogue store and the transfer-settings stores of the demo.
#include "demo_internal.h"
#include "tables/W58Schema.h"

using namespace w58::store;

using namespace Qt::StringLiterals;

namespace w58admin::demo {

// Creates the tables first, then inserts the articles one by one and appends each to the
// catalogue. The catalogue is not const because Add writes the new ids into the records, and
// WritePictures later walks forestArticles in the order built here, so this must run before it.
// The store is left uncommitted for the caller.
void FillForest(DemoStore& store, Catalogue& catalogue)
{
    store.RunAll(w58::store::SchemaStatements(w58::store::StoreFile::Forest));
    struct Article
    {
        const char16_t* name;
        const char16_t* unit;
        const char16_t* group;
        const char16_t* type;
        const char16_t* colour;
        const char16_t* size;
        const char16_t* material;
        int price;
    };
    // The position in this list matters. Article numbers and EANs are computed from it, so a row
    // inserted in the middle renumbers all rows after it. The first row also serves as the
    // template of the discontinued article, and the last row is one of the two articles that
    // WritePictures leaves without a picture.
    const Article articles[] = {
        {u"Íves fogantyú 96 mm, króm", u"db", u"FOGANTYÚK", u"ÍVES", u"KRÓM", u"96 mm", u"FÉM", 690},
        {u"Íves fogantyú 128 mm, króm", u"db", u"FOGANTYÚK", u"ÍVES", u"KRÓM", u"128 mm", u"FÉM", 790},
        {u"Íves fogantyú 128 mm, matt nikkel", u"db", u"FOGANTYÚK", u"ÍVES", u"MATT NIKKEL", u"128 mm",
         u"FÉM", 890},
        {u"Rúdfogantyú 160 mm, inox hatású", u"db", u"FOGANTYÚK", u"RÚD", u"INOX", u"160 mm", u"FÉM", 1190},
        {u"Rúdfogantyú 192 mm, inox hatású", u"db", u"FOGANTYÚK", u"RÚD", u"INOX", u"192 mm", u"FÉM", 1390},
        {u"Rúdfogantyú 320 mm, fekete", u"db", u"FOGANTYÚK", u"RÚD", u"FEKETE", u"320 mm", u"FÉM", 1990},
        {u"Profilfogantyú 600 mm, alu", u"db", u"FOGANTYÚK", u"PROFIL", u"ALU", u"600 mm", u"ALUMÍNIUM",
         2890},
        {u"Gombfogantyú 30 mm, antik réz", u"db", u"FOGANTYÚK", u"GOMB", u"ANTIK RÉZ", u"30 mm", u"FÉM", 590},
        {u"Gombfogantyú porcelán, fehér", u"db", u"FOGANTYÚK", u"GOMB", u"FEHÉR", u"35 mm", u"PORCELÁN", 990},
        {u"Kihúzható kosár 300-as szekrénybe", u"db", u"FÉMRÁCSOK", u"KIHÚZHATÓ", u"KRÓM", u"300 mm", u"FÉM",
         18900},
        {u"Kihúzható kosár 400-as szekrénybe", u"db", u"FÉMRÁCSOK", u"KIHÚZHATÓ", u"KRÓM", u"400 mm", u"FÉM",
         21900},
        {u"Sarok forgótálca 3/4, 800-as", u"db", u"FÉMRÁCSOK", u"SAROK", u"KRÓM", u"800 mm", u"FÉM", 24900},
        {u"Sarok kihúzó, bal", u"db", u"FÉMRÁCSOK", u"SAROK", u"EZÜST", u"900 mm", u"FÉM", 45900},
        {u"Edényszárító 800-as felsőszekrénybe", u"db", u"FÉMRÁCSOK", u"SZÁRÍTÓ", u"KRÓM", u"800 mm", u"FÉM",
         6900},
        {u"Palacktartó 150-es", u"db", u"FÉMRÁCSOK", u"PALACKTARTÓ", u"KRÓM", u"150 mm", u"FÉM", 15900},
        {u"Evőeszköztartó 400-as fiókba", u"db", u"KIEGÉSZÍTŐK", u"EVŐESZKÖZTARTÓ", u"SZÜRKE", u"400 mm",
         u"MŰANYAG", 2490},
        {u"Evőeszköztartó 600-as fiókba", u"db", u"KIEGÉSZÍTŐK", u"EVŐESZKÖZTARTÓ", u"SZÜRKE", u"600 mm",
         u"MŰANYAG", 2990},
        {u"Bútorláb állítható 100 mm", u"db", u"KIEGÉSZÍTŐK", u"LÁB", u"FEKETE", u"100 mm", u"MŰANYAG", 190},
        {u"Lábazat-rögzítő klipsz", u"db", u"KIEGÉSZÍTŐK", u"KLIPSZ", u"FEKETE", u"", u"MŰANYAG", 60},
        {u"Szemetes 2x15 l, kihúzható", u"db", u"KIEGÉSZÍTŐK", u"SZEMETES", u"SZÜRKE", u"2x15 l", u"MŰANYAG",
         16900},
        {u"LED szalag 1 m, melegfehér", u"db", u"KIEGÉSZÍTŐK", u"VILÁGÍTÁS", u"MELEGFEHÉR", u"1000 mm", u"",
         3490},
        {u"Tányértartó betét", u"pár", u"KIEGÉSZÍTŐK", u"BETÉT", u"NATÚR", u"", u"BÜKK", 4900},
        {u"Asztallap 38 mm, antracit", u"fm", u"ASZTALLAPOK", u"ASZTALLAP", u"ANTRACIT", u"4100x600x38",
         u"LAMINÁLT", 9900},
        {u"Asztallap 38 mm, tölgy", u"fm", u"ASZTALLAPOK", u"ASZTALLAP", u"TÖLGY", u"4100x600x38",
         u"LAMINÁLT", 10900},
        {u"Asztallap 28 mm, fehér", u"fm", u"ASZTALLAPOK", u"ASZTALLAP", u"FEHÉR", u"4100x600x28",
         u"LAMINÁLT", 7900},
    };
    int n = 0;
    for (const Article& a : articles) {
        // Counting starts at one: the first article gets 12040000 + 137, padded to "00012040137",
        // and its EAN is "5998" followed by 100007919.
        ++n;
        Ttable_w58_r_forest_arucikkek r;
        // Eleven-digit article numbers with leading zeros, as the Forest catalogue has them.
        r.cikkszam = u"%1"_s.arg(12040000 + n * 137, 11, 10, QChar(u'0'));
        r.megnev = QString::fromUtf16(a.name);
        r.mermin = u"1"_s;
        r.meegys = QString::fromUtf16(a.unit);
        r.itjszam = u""_s;
        r.vamtarifa = u"83024200"_s;
        r.ean = u"5998%1"_s.arg(100000000 + n * 7919, 9, 10, QChar(u'0'));
        r.megsz_min = u"1"_s;
        r.csoport = QString::fromUtf16(a.group);
        r.tipus = QString::fromUtf16(a.type);
        r.szin = QString::fromUtf16(a.colour);
        r.meret = QString::fromUtf16(a.size);
        r.anyag = QString::fromUtf16(a.material);
        r.sajat_ar = Amount(a.price);
        // Add must come before the push_back: it sets the id in r, and the catalogue's copy has to
        // carry that id.
        store.Add(r);
        catalogue.forestArticles.push_back(r);
    }
    // A discontinued article: switched off, so the article dialog does not find it.
    Ttable_w58_r_forest_arucikkek old = catalogue.forestArticles.front();
    // The copy still holds the id of the first article. Add inserts an id that the record carries,
    // so it is cleared here to let the row get one of its own.
    old.forest_arucikk_id.clear();
    // One below the base 12040000, so it cannot collide with a number generated in the loop above.
    old.cikkszam = u"00012039999"_s;
    old.megnev = u"Íves fogantyú 96 mm, arany (kifutott)"_s;
    old.szin = u"ARANY"_s;
    // Add puts "1" only into an empty active field, so this explicit "0" survives the insert.
    old.active = u"0"_s;
    store.Add(old);
    catalogue.forestArticles.push_back(old);

    // The info row is written as the caller prepared it; here it only receives its id.
    store.Add(catalogue.forestInfo);
}

// Writes the single row of transfer settings, after the schema statements have created its table.
// Host, user and password are taken from the account unchanged, and the passive flag becomes the
// text "1" or "0". Committing stays with the caller.
void FillInternet(DemoStore& store, const DemoFtpAccount& account, bool passive)
{
    store.RunAll(w58::store::SchemaStatements(w58::store::StoreFile::Internet));
    Ttable_internet row;
    // Fixed id: Add keeps an id that the record already carries.
    row.internet_id = u"1"_s;
    row.update_host = account.host;
    row.update_user = account.user;
    row.update_pwd = account.password;
    row.update_passive_mode = passive ? u"1"_s : u"0"_s;
    store.Add(row);
}

} // namespace w58admin::demo
