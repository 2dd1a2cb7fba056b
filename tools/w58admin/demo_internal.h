#pragma once

// The parts of the demo builder: a keyed store file being written, and the data of each store.

#include "IFACE_BASE_W58_FOREST.h"
#include "IFACE_BASE_w58.h"
#include "W58Demo.h"
#include "W58Error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct sqlite3;

namespace w58admin::demo {

class DemoError : public w58::platform::W58Error
{
public:
    explicit DemoError(const QString& message);
};

// A new store file keyed with the store key, written in one transaction. Statements and rows
// come from the table definitions; rows are inserted with every column of the record, the id
// too when the record carries one.
class DemoStore
{
public:
    DemoStore(const QString& path, const QString& key);
    ~DemoStore();
    DemoStore(const DemoStore&) = delete;
    DemoStore& operator=(const DemoStore&) = delete;

    void Run(const QString& statement, const QStringList& values = {});
    void RunAll(const QStringList& statements);

    // Inserts the record (active "1" when empty) and returns its id; the record's id field is
    // set to it.
    template <w58::store::Record R> QString Add(R& record)
    {
        QStringList values = w58::store::ValuesOf(record);
        const QString id = AddRow(R::Table(), values);
        record.*R::Fields()[0] = id;
        return id;
    }

    void Commit(); // commits and closes the file

private:
    QString AddRow(const w58::store::TableDef& table, QStringList values);

    QString m_path;
    sqlite3* m_db = nullptr;
};

// Random text of `length` characters from the alphabet (each equally likely).
QString RandomTextFrom(QStringView alphabet, int length);

// Text forms of the store: amounts with two decimals and a point, currency texts as the
// Hungarian client shows them ("12 346 Ft"), whole numbers.
QString Amount(long double value);
QString Ft(long double value);
QString Whole(long double value);
QString Num(qint64 value);

// What the main store's quotes refer to: the catalogue rows as written, ids included.
struct Catalogue
{
    std::vector<w58::store::Ttable_w58_butorlapok> boards;
    std::vector<w58::store::Ttable_w58_elzarok> edgings;
    std::vector<w58::store::Ttable_w58_munkalapok> worktops;
    std::vector<w58::store::Ttable_w58_raktari_fogok> handles;
    std::vector<w58::store::Ttable_w58_uveg_arlista> glasses;
    w58::store::Ttable_w58_ob_egyeb_arak extrasPrices;
    w58::store::Ttable_w58_lsz_beallitasok cuttingSettings;
    w58::store::Ttable_w58_relka_egyeb_arak familyPrices;
    w58::store::Ttable_w58_arszorzok multipliers;
    std::vector<w58::store::Ttable_w58_katalogus_adatok_basic> kitchenItems;
    std::vector<w58::store::Ttable_w58_ob_szekrenyvazak> carcasses;
    std::vector<w58::store::Ttable_w58_quellan_parameterek> kitchenFronts;
    std::vector<w58::store::Ttable_w58_r_aruhazi_arucikkek> storeArticles;
    std::vector<w58::store::Ttable_w58_r_quellan_szinek> frontColours;
    std::vector<w58::store::Ttable_w58_r_quellan_marasok> millings;
    std::vector<w58::store::Ttable_w58_r_quellan_fronttipusok> frontTypes;
    std::vector<w58::store::Ttable_w58_r_quellan_kategoriak> categories;
    std::vector<w58::store::Ttable_w58_r_quellan_egyeb_termekek> frontExtras;
    std::vector<w58::store::Ttable_w58_katalogus_adatok_relka> familyItems;
    std::vector<w58::store::Ttable_w58_korpusz_parameterek_relka> familyParameters;
    std::vector<w58::store::Ttable_w58_katalogus_adatok> products;
    std::vector<w58::store::Ttable_w58_szeriacsoportok> seriesGroups;
    std::vector<w58::store::Ttable_w58_r_forest_arucikkek> forestArticles;
    w58::store::Ttable_w58_info info;
    w58::store::Ttable_w58_info_forest forestInfo;

    const w58::store::Ttable_w58_butorlapok& Board(const QString& sorszama) const;
    const w58::store::Ttable_w58_elzarok& Edging(const QString& sorszama) const;
    const w58::store::Ttable_w58_munkalapok& Worktop(const QString& sorszama) const;
    const w58::store::Ttable_w58_katalogus_adatok_relka& FamilyItem(const QString& code) const;
    const w58::store::Ttable_w58_katalogus_adatok& Product(const QString& cikkszam) const;
    const w58::store::Ttable_w58_r_aruhazi_arucikkek& StoreArticle(const QString& cikkszam) const;
    const w58::store::Ttable_w58_r_forest_arucikkek& ForestArticle(const QString& cikkszam) const;
};

// The element codes of the 25 family pictures (without the family prefix) and the families.
QStringList FamilyElementCodes();
struct Family
{
    int number;
    QString prefix; // "RELKA-"
    QString name;   // "Relka"
};
const QList<Family>& Families();

void FillMaterials(DemoStore& store, Catalogue& catalogue);
void FillForest(DemoStore& store, Catalogue& catalogue);
// Users, stored quotes of all three types and notes; returns the quote ids.
// customerCode names the order store of the demo's one sent order.
QStringList FillMain(DemoStore& store, const Catalogue& catalogue, const QList<DemoUser>& users,
                     const QString& customerCode);
void FillInternet(DemoStore& store, const DemoFtpAccount& account, bool passive);

// Small generated pictures: product photos (JPEG), board swatches and handle pictures (BMP)
// under pictures/, and the Forest article pictures of the picture server.
void WritePictures(const QString& installFolder, const QString& pictureRoot, const Catalogue& catalogue);
// The family quote's pictures (FamilyTable.h names them), called by WritePictures.
void WriteFamilyPictures(const QString& installFolder);
QByteArray JpegImage(int width, int height, const std::vector<unsigned char>& rgb);
QByteArray BmpImage(int width, int height, const std::vector<unsigned char>& rgb);

} // namespace w58admin::demo
