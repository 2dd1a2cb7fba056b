/*
 * Describes each table as a macro that hands its columns, as name and kind, to whatever macro is
 * passed as C, and generates nothing by itself. Order lines find their order by
 * quellan_megrendeles_id and point into the front catalogue, whose pair tables record which of its
 * rows go together. The quote tables hang on arajanlat_id, and their lines point to a product by
 * katalogus_adat_id. A parent row has to be inserted first, since its id is known only from what
 * Insert returns. The links show here only as id columns, so a renamed column must be followed in
 * each list and condition that uses it.
 */
#pragma once

// Front orders with the front catalogue, the furniture-family quote and the other-furniture quote
// with their catalogues.
// One list per table, written once: the record type, the statements of the record family and
// the CREATE TABLE statement all expand from it (see W58TableDef.h). Column order is the stored order.

// clang-format off
#define W58_COLUMNS_w58_r_quellan_megrendelesek(C) \
    C(quellan_megrendeles_id, Id) \
    C(megrendelo_id, Integer) \
    C(rogzitette, Integer) \
    C(rogzites_ideje, Text) \
    C(rendeleskor_osszes_besz_ar, Text) \
    C(rendeleskor_osszes_elad_ar, Text) \
    C(active, Active) \
    C(tmp, Integer) \
    C(rendeles_datum, Text) \
    C(napnev_id, Integer) \
    C(terulet_szeria, Text) \
    C(terulet_uveges, Text) \
    C(terulet_egyedi, Text) \
    C(terulet_egyedi_uveges, Text) \
    C(terulet_g_szeria, Text) \
    C(terulet_g_uveges, Text) \
    C(terulet_g_egyedi, Text) \
    C(terulet_g_egyedi_uveges, Text) \
    C(megjegyzes, Text) \
    C(basic_munka_id, Integer) \
    C(terulet_falcolas, Text) \
    C(terulet_g_falcolas, Text) \
    C(kiegeszito_frontrendeles, Integer) \
    C(netto_beszerzesi_ar, Text) \
    C(netto_eladasi_ar, Text)

// The terulet_ columns of the order, ten in all, come back here under the same names, so a
// statement joining both tables has to qualify them. Their positions differ: terulet_szeria is
// column 21 here and column 11 in the order. Copy between the two records by field name, not by
// index.
#define W58_COLUMNS_w58_r_quellan_megrendeles_tetelei(C) \
    C(quellan_megrendeles_tetel_id, Id) \
    C(quellan_megrendeles_id, Integer) \
    C(rendelt_mennyiseg, Integer) \
    C(active, Active) \
    C(rendeleskor_besz_ar, Text) \
    C(rendeleskor_elad_ar, Text) \
    C(tetel_brutto_beszerzesi_ara, Text) \
    C(tetel_brutto_eladasi_ara, Text) \
    C(quellan_kategoria_id, Integer) \
    C(maras_id, Integer) \
    C(quellan_szin_id, Integer) \
    C(front_tipus_id, Integer) \
    C(terulet, Text) \
    C(magassag, Integer) \
    C(szelesseg, Integer) \
    C(meret, Text) \
    C(egyedi_meret, Integer) \
    C(quellan_egyebtermek_id, Integer) \
    C(panthelymarasok_szama, Integer) \
    C(panthelymarasokert_fizetni_kell, Text) \
    C(terulet_szeria, Text) \
    C(terulet_uveges, Text) \
    C(terulet_egyedi, Text) \
    C(terulet_egyedi_uveges, Text) \
    C(garanciaban_kerve, Integer) \
    C(terulet_g_szeria, Text) \
    C(terulet_g_uveges, Text) \
    C(terulet_g_egyedi, Text) \
    C(terulet_g_egyedi_uveges, Text) \
    C(besorolas, Text) \
    C(nem_lesz_marasminta_rajta_mert_kicsi, Integer) \
    C(terulet_falcolas, Text) \
    C(terulet_g_falcolas, Text) \
    C(falcolassal, Integer)

// With three columns List cuts the flat result into threes: for two rows, values 0 to 2 become
// element 1 and values 3 to 5 element 2.
#define W58_COLUMNS_w58_r_quellan_szinek(C) \
    C(quellan_szin_id, Id) \
    C(szin, Text) \
    C(active, Active)

// sorszam is an ordinary column and not the id; pass it as the ordering where the sequence
// matters, and use quellan_kategoria_id for links.
#define W58_COLUMNS_w58_r_quellan_kategoriak(C) \
    C(quellan_kategoria_id, Id) \
    C(sorszam, Integer) \
    C(sajat_ar, Text) \
    C(active, Active) \
    C(tmp_ertek, Text)

// Get looks at the id alone and not at active, so a maras_id kept in an old order line still finds
// its row after SwitchOff, but not after Delete.
#define W58_COLUMNS_w58_r_quellan_marasok(C) \
    C(maras_id, Id) \
    C(azonosito, Text) \
    C(van_egyedi_merete, Integer) \
    C(active, Active) \
    C(megjegyzes, Text) \
    C(marasmintas, Integer)

// The Integer columns reach the record as strings like the rest, so a test on uveges_elem compares
// text.
#define W58_COLUMNS_w58_r_quellan_fronttipusok(C) \
    C(front_tipus_id, Id) \
    C(megnevezes, Text) \
    C(active, Active) \
    C(egyediben_rendelheto, Integer) \
    C(uveges_elem, Integer)

// One row joins one maras with one front type, so a maras with three front types takes three rows.
// The list marks no pair as unique; look for an existing one before Insert if duplicates matter.
#define W58_COLUMNS_w58_r_quellan_maras_fronttipus_parok(C) \
    C(maras_fronttipus_par_id, Id) \
    C(maras_id, Integer) \
    C(front_tipus_id, Integer) \
    C(active, Active)

// SwitchOff on a category or a maras touches that row alone. Its pairs stay active, so a query
// over pairs has to check active on the joined rows too.
#define W58_COLUMNS_w58_r_quellan_kategoria_maras_parok(C) \
    C(kategoria_maras_par_id, Id) \
    C(quellan_kategoria_id, Integer) \
    C(maras_id, Integer) \
    C(active, Active)

// Update can point a pair at another colour but cannot revive a switched-off pair, because it
// never writes active.
#define W58_COLUMNS_w58_r_quellan_kategoria_szin_parok(C) \
    C(kategoria_szin_par_id, Id) \
    C(quellan_kategoria_id, Integer) \
    C(quellan_szin_id, Integer) \
    C(active, Active)

// The size is stored as text in meret and again in magassag and szelesseg. Update does not derive
// one from the other, so a change has to set all three.
#define W58_COLUMNS_w58_r_quellan_meretek(C) \
    C(meret_id, Id) \
    C(meret, Text) \
    C(magassag, Integer) \
    C(szelesseg, Integer) \
    C(active, Active)

// A pair holds only the id of the size, so editing a row of the size table changes it for each
// front type paired with it.
#define W58_COLUMNS_w58_r_quellan_fronttipus_meret_parok(C) \
    C(meret_par_id, Id) \
    C(meret_id, Integer) \
    C(front_tipus_id, Integer) \
    C(active, Active)

// No column ties these prices to a category. They are Text, so a statement ordering by one
// compares characters and puts "1000" before "900"; convert before comparing or adding.
#define W58_COLUMNS_w58_r_quellan_egyedi_meret_ara(C) \
    C(quellan_egyedi_meret_ara_id, Id) \
    C(szeria_uveges_eladasi_ar, Text) \
    C(egyedi_meret_eladasi_ar, Text) \
    C(egyedi_uveges_eladasi_ar, Text) \
    C(tmp_ertek, Text) \
    C(active, Active)

// egyedi_meret_eladasi_ar is also a column of the price list above, which has no category, so a
// statement using both tables must name the table.
#define W58_COLUMNS_w58_r_quellan_rendhagyo_egyedi_arak(C) \
    C(quellan_rendhagyo_egyedi_ar_id, Id) \
    C(quellan_kategoria_id, Integer) \
    C(egyedi_meret_eladasi_ar, Text) \
    C(active, Active) \
    C(torzsv_egyedi_meret_eladasi_ar, Text)

// Insert writes a single column here: with price "1200" and an empty active, only "1200" goes into
// the row, and the caller's record comes back with active "1".
#define W58_COLUMNS_w58_r_quellan_szolgaltatas_arak(C) \
    C(quellan_szolgaltatas_ar_id, Id) \
    C(uvegajto_falcolas_eladasi_ar, Text) \
    C(active, Active)

// The measures do not stand together: magassag follows sajat_ar, so reading four neighbouring
// values from hosszusag on would pick up active instead.
#define W58_COLUMNS_w58_r_quellan_egyeb_termekek(C) \
    C(quellan_egyebtermek_id, Id) \
    C(megnevezes, Text) \
    C(hosszusag, Integer) \
    C(szelesseg, Integer) \
    C(atmero, Integer) \
    C(active, Active) \
    C(sajat_ar, Text) \
    C(magassag, Integer) \
    C(quellan_egyebtermek_csoport_id, Integer)

// Get returns nothing for a group id that has no row, so test the result before reading
// csoport_neve for a product.
#define W58_COLUMNS_w58_r_quellan_egyeb_termek_csoport(C) \
    C(quellan_egyebtermek_csoport_id, Id) \
    C(csoport_neve, Text) \
    C(active, Active)

// The two links carry names of their own, so each direction of the lookup needs its own condition,
// on teleuveges_id or on osztott_uveges_id.
#define W58_COLUMNS_w58_r_quellan_basic_uvegcsere(C) \
    C(quellan_uveg_csere_id, Id) \
    C(teleuveges_id, Integer) \
    C(osztott_uveges_id, Integer) \
    C(active, Active)

// vizveto is Text, while vizveto_veg and vizveto_sarok are Integer. The totals are stored columns,
// so code that changes one of the _brutto_ara parts has to write osszesen_netto_ar and
// osszesen_brutto_ar anew.
#define W58_COLUMNS_w58_arajanlat_fejlec_relka(C) \
    C(arajanlat_fejlec_relka_id, Id) \
    C(butortipus, Integer) \
    C(munkalap_id, Integer) \
    C(alap_munkalap, Integer) \
    C(uveg_arlista_id, Integer) \
    C(alap_uveg, Integer) \
    C(parkanylec, Integer) \
    C(fenylec, Integer) \
    C(vizveto_veg, Integer) \
    C(vizveto_sarok, Integer) \
    C(arajanlat_id, Integer) \
    C(active, Active) \
    C(vizveto, Text) \
    C(parkanylec_brutto_ara, Text) \
    C(fenylec_brutto_ara, Text) \
    C(vizveto_brutto_ara, Text) \
    C(vizveto_veg_brutto_ara, Text) \
    C(vizveto_sarok_brutto_ara, Text) \
    C(osszesen_netto_ar, Text) \
    C(osszesen_brutto_ar, Text)

// Each of the three prices has an ft_ twin, and Update writes all six from the record, so a
// recalculation has to fill both sets.
#define W58_COLUMNS_w58_arajanlat_tetel_relka(C) \
    C(arajanlat_tetel_relka_id, Id) \
    C(active, Active) \
    C(arajanlat_id, Integer) \
    C(rogzitette, Integer) \
    C(rogzites_ideje, Text) \
    C(munkalap_hogyan, Integer) \
    C(katalogus_adat_id, Integer) \
    C(tullogas_bal, Integer) \
    C(tullogas_jobb, Integer) \
    C(db, Integer) \
    C(netto_eladasi_ar, Text) \
    C(brutto_eladasi_ar, Text) \
    C(netto_beszerzesi_ar, Text) \
    C(ft_netto_eladasi_ar, Text) \
    C(ft_brutto_eladasi_ar, Text) \
    C(ft_netto_beszerzesi_ar, Text) \
    C(blokk, Integer) \
    C(munkalap_hogyan2, Integer) \
    C(korpusz_szelesseg, Integer) \
    C(korpusz_szelesseg2, Integer) \
    C(megjegyzes, Text)

// One row holds one length, so a quote with lengths 3000 and 1200 has two rows. List then gives
// three elements, as element 0 is empty; loop from 1 to High.
#define W58_COLUMNS_w58_arajanlat_relka_vizvetok(C) \
    C(relka_vizveto_id, Id) \
    C(arajanlat_id, Integer) \
    C(vizveto_hossz, Integer) \
    C(active, Active)

// The columns match w58_katalogus_adatok in name and order, but the tables number their rows
// separately. The same katalogus_adat_id can exist in both, so the id alone does not tell which
// catalogue to read.
#define W58_COLUMNS_w58_katalogus_adatok_relka(C) \
    C(katalogus_adat_id, Id) \
    C(active, Active) \
    C(termek_neve, Text) \
    C(cikkszam, Text) \
    C(fogok_szama, Integer) \
    C(ajanlott_raktari_fogo_id, Integer) \
    C(osztott_uveges_valtozata_van, Integer) \
    C(kollekcio, Text) \
    C(netto_lista_ar, Text) \
    C(ft_netto_lista_ar, Text) \
    C(netto_beszerzesi_ar, Text) \
    C(ft_netto_beszerzesi_ar, Text) \
    C(netto_sajat_ar, Text) \
    C(ft_netto_sajat_ar, Text) \
    C(szeriacsoport_id, Integer) \
    C(brutto_sajat_ar, Text) \
    C(ft_brutto_sajat_ar, Text) \
    C(butorlapos_frontja_van, Integer)

// The link runs from here to the product, so start from a product with List on katalogus_adat_id;
// Get takes only korpusz_parameter_id.
#define W58_COLUMNS_w58_korpusz_parameterek_relka(C) \
    C(korpusz_parameter_id, Id) \
    C(elemtipus, Integer) \
    C(szelesseg, Integer) \
    C(magassag, Integer) \
    C(melyseg, Integer) \
    C(sarokelem, Integer) \
    C(munkalap_folyometer, Text) \
    C(active, Active) \
    C(katalogus_adat_id, Integer) \
    C(szelesseg2, Integer)

// One row carries five list prices, each with its own _kedvezmeny, and four munkalap ids. Update
// writes them all, so begin from the row as read, or fields left empty replace stored prices.
#define W58_COLUMNS_w58_relka_egyeb_arak(C) \
    C(relka_egyeb_arak_id, Id) \
    C(parkanylec_brutto_listaar, Text) \
    C(parkanylec_kedvezmeny, Text) \
    C(fenylec_brutto_listaar, Text) \
    C(fenylec_kedvezmeny, Text) \
    C(vizveto_brutto_listaar, Text) \
    C(vizveto_kedvezmeny, Text) \
    C(vizvetoveg_brutto_listaar, Text) \
    C(vizvetoveg_kedvezmeny, Text) \
    C(vizveto_sarok_brutto_listaar, Text) \
    C(vizveto_sarok_kedvezmeny, Text) \
    C(relka_munkalap_id, Integer) \
    C(vira_munkalap_id, Integer) \
    C(pavona_munkalap_id, Integer) \
    C(lorn_munkalap_id, Integer) \
    C(active, Active)

// netto_beszerzesi_ar is the one price here without an ft_ twin. Unit prices and line prices are
// both stored and neither is derived from the other, so a new mennyiseg means setting the line
// prices again.
#define W58_COLUMNS_w58_arajanlat_tetel_egyeb(C) \
    C(arajanlat_tetel_egyeb_id, Id) \
    C(active, Active) \
    C(rogzitette, Integer) \
    C(rogzites_ideje, Text) \
    C(katalogus_adat_id, Integer) \
    C(mennyiseg, Integer) \
    C(korpusz_szin, Integer) \
    C(front_szin, Integer) \
    C(raktari_fogo_id, Integer) \
    C(netto_eladasi_egysegar, Text) \
    C(brutto_eladasi_egysegar, Text) \
    C(netto_eladasi_ar, Text) \
    C(brutto_eladasi_ar, Text) \
    C(netto_beszerzesi_ar, Text) \
    C(ft_netto_eladasi_egysegar, Text) \
    C(ft_brutto_eladasi_egysegar, Text) \
    C(ft_netto_eladasi_ar, Text) \
    C(ft_brutto_eladasi_ar, Text) \
    C(arajanlat_id, Integer)

// Quote lines have price columns of their own, so a price changed here does not alter the amounts
// already stored in them.
#define W58_COLUMNS_w58_katalogus_adatok(C) \
    C(katalogus_adat_id, Id) \
    C(active, Active) \
    C(termek_neve, Text) \
    C(cikkszam, Text) \
    C(fogok_szama, Integer) \
    C(ajanlott_raktari_fogo_id, Integer) \
    C(osztott_uveges_valtozata_van, Integer) \
    C(kollekcio, Text) \
    C(netto_lista_ar, Text) \
    C(ft_netto_lista_ar, Text) \
    C(netto_beszerzesi_ar, Text) \
    C(ft_netto_beszerzesi_ar, Text) \
    C(netto_sajat_ar, Text) \
    C(ft_netto_sajat_ar, Text) \
    C(szeriacsoport_id, Integer) \
    C(brutto_sajat_ar, Text) \
    C(ft_brutto_sajat_ar, Text) \
    C(butorlapos_frontja_van, Integer)

// Both catalogue lists have a szeriacsoport_id, so check the products of both before deleting a
// group.
#define W58_COLUMNS_w58_szeriacsoportok(C) \
    C(szeriacsoport_id, Id) \
    C(csoport_neve, Text) \
    C(active, Active) \
    C(viszonte_kedv, Text) \
    C(alap_munkalap_id, Integer)

// Each row allows one butorlap_id for one group, separately from the front list below, so a change
// meant for both needs a row in each table.
#define W58_COLUMNS_w58_szeriacsoportok_valaszthato_korpusz_szinek(C) \
    C(szeriacsoportok_valaszthato_korpusz_szin_id, Id) \
    C(szeriacsoport_id, Integer) \
    C(butorlap_id, Integer) \
    C(active, Active)

// Only the id column differs from the list above. The ids are separate, so Get and SwitchOff must
// be called with the record type the id came from.
#define W58_COLUMNS_w58_szeriacsoportok_valaszthato_front_szinek(C) \
    C(szeriacsoportok_valaszthato_front_szin_id, Id) \
    C(szeriacsoport_id, Integer) \
    C(butorlap_id, Integer) \
    C(active, Active)

// These rows hang on a product, not on a group. For a product without rows List returns a list
// with no element 0 either, and High gives -1.
#define W58_COLUMNS_w58_szinkorlatozas_parameter(C) \
    C(szinkorlatozas_parameter_id, Id) \
    C(katalogus_adat_id, Integer) \
    C(butorlap_id, Integer) \
    C(active, Active)

// clang-format on
