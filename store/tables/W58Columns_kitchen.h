/*
 * Lists the columns of a quote and of the kitchen job behind it, for the macros that turn them
 * into record fields and statements. The job row is the centre: element rows, cut panels,
 * worktops, fittings and extras carry its basic_munka_id, while the alukeret rows hang one level
 * lower, on basic_elemsor_id. Prices and totals are stored side by side and none is derived here,
 * so code that changes a row also has to renew the amounts built on it. Each line of a list but
 * the last ends in a backslash, and a // comment inside a list would swallow the columns after it.
 */
#pragma once

// The quote register, the notes and the tables of a kitchen-system job (main store).
// One list per table, written once: the record type, the statements of the record family and
// the CREATE TABLE statement all expand from it (see W58TableDef.h). Column order is the stored order.

// clang-format off
#define W58_COLUMNS_w58_arajanlat(C) \
    C(arajanlat_id, Id) \
    C(megrendelo_neve, Text) \
    C(megrendelo_telefonszama, Text) \
    C(megrendelo_cime, Text) \
    C(active, Active) \
    C(rogzitette, Integer) \
    C(rogzites_ideje, Text) \
    C(arajanlat_tipus, Integer) \
    C(statusza, Integer) \
    C(rendelesszam, Text) \
    C(munka_mappa_id, Integer) \
    C(basic_munka_id, Integer)

// A note carries no quote or job id, so it cannot be reached from either. When searching by typed
// text, put a ? in the condition and the text in conditionValues, since a quotation mark pasted
// into the condition would break the statement.
#define W58_COLUMNS_w58_feljegyzesek(C) \
    C(feljegyzes_id, Id) \
    C(feljegyzes, Text) \
    C(active, Active) \
    C(rogzitette, Integer) \
    C(rogzites_ideje, Text)

// The quote has a basic_munka_id and this row an arajanlat_id, so whichever is inserted first
// lacks the other's id: insert one, insert the second with the returned id, then Update the first.
// Update writes all 42 columns besides id and active, so load the row with Get before changing a
// field. The front is held as text (frontszin, maras) and as ids (quelan_szin_id, maras_id), which
// have to be set together. The colour id is spelled quelan_szin_id here and quellan_szin_id in the
// element rows; a condition needs the spelling of its own table.
#define W58_COLUMNS_w58_b_basic_munka(C) \
    C(basic_munka_id, Id) \
    C(active, Active) \
    C(frontszin, Text) \
    C(maras, Text) \
    C(arkategoria, Integer) \
    C(takaro_szin, Text) \
    C(raktari_fogo_id, Integer) \
    C(quelan_szin_id, Integer) \
    C(maras_id, Integer) \
    C(munka_mappa_id, Integer) \
    C(takaro_szin_butorlap_id, Integer) \
    C(rogzitette, Integer) \
    C(rogzites_ideje, Text) \
    C(takaro_szin_kodja, Text) \
    C(ob_munkalap_id, Integer) \
    C(munkalap_kodja, Text) \
    C(viszonteladonak, Integer) \
    C(fogo_es_furas_nelkul, Integer) \
    C(uveg_arlista_id, Integer) \
    C(teljes_netto_ar, Text) \
    C(teljes_brutto_ar, Text) \
    C(terheltsegi_ar, Text) \
    C(quellan_kategoria_id, Integer) \
    C(teljesen_hianytalan, Integer) \
    C(szabasjegyzek_keszult, Integer) \
    C(szabasjegyzeket_keszitette, Text) \
    C(szabasjegyzek_id, Integer) \
    C(uvegezendo_negyzetmeter, Text) \
    C(uvegezes_egysegara, Text) \
    C(uvegezes_ara, Text) \
    C(keszrejelentes_id, Integer) \
    C(szallitolevel_id, Integer) \
    C(uvegezes_egysegara_ajanlott, Text) \
    C(uvegezes_ara_ajanlott, Text) \
    C(rendezve, Integer) \
    C(laminalt_front, Integer) \
    C(laminalt_front_butorlap_id, Integer) \
    C(labazat_tipus, Integer) \
    C(labazat_magassag, Integer) \
    C(hozott_mosival, Integer) \
    C(laminalt_front_vizszintes_szalirannyal, Integer) \
    C(csak_kiegeszites, Integer) \
    C(arajanlat_id, Integer) \
    C(blum_pant_tipus, Integer)

// An element row repeats the front columns of the job, such as frontszin, maras_id and
// quellan_kategoria_id, beside frontban_elter, so a change to the job's front does not reach the
// rows by itself. The base, raised and discounted gross prices are stored next to their
// percentages; after changing emeles_szazalek or kedvezmeny_szazalek the caller has to write the
// matching prices too. The fioktipus and blum_pant_tipus prices stand in columns of their own.
#define W58_COLUMNS_w58_b_basic_elemsor(C) \
    C(basic_elemsor_id, Id) \
    C(jeloles, Text) \
    C(szekrenyvaz_id, Integer) \
    C(active, Active) \
    C(rogzitette, Integer) \
    C(rogzites_ideje, Text) \
    C(basic_munka_id, Integer) \
    C(alsoelem, Integer) \
    C(alap_brutto_ar, Text) \
    C(szinazonos_korpusz, Integer) \
    C(emelt_brutto_ar, Text) \
    C(emeles_szazalek, Text) \
    C(kedvezmeny_szazalek, Text) \
    C(kedvezmenyes_brutto_ar, Text) \
    C(frontban_elter, Integer) \
    C(quellan_szin_id, Integer) \
    C(maras_id, Integer) \
    C(frontszin, Text) \
    C(maras, Text) \
    C(arkategoria, Integer) \
    C(quellan_kategoria_id, Integer) \
    C(osztott_uveges, Integer) \
    C(uvegezendo_negyzetmeter, Text) \
    C(megjegyzes, Text) \
    C(atemelve, Integer) \
    C(sorszam, Integer) \
    C(spot_maras, Integer) \
    C(alu_quellan_szin_id, Integer) \
    C(laminalt_front, Integer) \
    C(laminalt_front_butorlap_id, Integer) \
    C(garnituraszorzo_furdoszobahoz, Text) \
    C(alukeretje_van, Integer) \
    C(netto_beszerzesi_ar, Text) \
    C(antikolt_front, Integer) \
    C(netto_eladasi_ar, Text) \
    C(fioktipus, Integer) \
    C(fioktipus_netto_beszerara, Text) \
    C(fioktipus_netto_eladasi_ara, Text) \
    C(fioktipus_brutto_eladasi_ara, Text) \
    C(blum_pant_tipus, Integer) \
    C(blum_pant_netto_beszerara, Text) \
    C(blum_pant_netto_eladasi_ara, Text) \
    C(blum_pant_brutto_eladasi_ara, Text)

// This row belongs to an element row and has no basic_munka_id, so collecting the rows of a whole
// job goes through its basic_elemsor_id values. The element row has to be inserted first, and an
// empty id from that Insert means failure, so stop before writing rows that would belong to
// nothing.
#define W58_COLUMNS_w58_b_basic_elemsor_alukeret(C) \
    C(basic_elemsor_alukeret_id, Id) \
    C(quellan_parameter_id, Integer) \
    C(active, Active) \
    C(basic_elemsor_id, Integer) \
    C(netto_beszerzesi_ar, Text)

// elzaro1 and elzaro2 are two equal groups of five columns: id, kod, hossza, egysegara and erteke.
// Code that handles one has to handle the other, and both values stand beside butorlap_erteke and
// tetel_brutto_erteke without being added up here. The unit prices are kept in the row, so a later
// change in a price list does not alter a stored panel.
#define W58_COLUMNS_w58_b_basic_szabott_lapok(C) \
    C(basic_szabott_lapok_id, Id) \
    C(basic_munka_id, Integer) \
    C(active, Active) \
    C(rogzitette, Integer) \
    C(rogzites_ideje, Text) \
    C(butorlap_id, Integer) \
    C(a, Integer) \
    C(b, Integer) \
    C(db, Integer) \
    C(butorlap_terulete, Text) \
    C(butorlap_erteke, Text) \
    C(butorlap_egysegara, Text) \
    C(elzaro1_id, Integer) \
    C(elzaro1_kod, Text) \
    C(elzaro1_hossza, Text) \
    C(elzaro1_egysegara, Text) \
    C(elzaro1_erteke, Text) \
    C(elzaro2_id, Integer) \
    C(elzaro2_kod, Text) \
    C(elzaro2_hossza, Text) \
    C(elzaro2_egysegara, Text) \
    C(elzaro2_erteke, Text) \
    C(tetel_brutto_erteke, Text) \
    C(forgathato, Integer) \
    C(atemelve, Integer) \
    C(netto_beszerzesi_ar, Text) \
    C(netto_eladasi_ar, Text)

// There is one elzaro group here, not two as on the cut panels, so code cannot be shared by field
// name. Amounts are held for the worktop with and without the elzaras, and again with the kedv_ar_
// prefix, so a changed length or discount calls for rewriting the whole set. The number of pieces
// is darab here but db on the panels.
#define W58_COLUMNS_w58_b_basic_szabott_munkalapok(C) \
    C(basic_szabott_munkalapok_id, Id) \
    C(basic_munka_id, Integer) \
    C(active, Active) \
    C(rogzitette, Integer) \
    C(rogzites_ideje, Text) \
    C(munkalap_id, Integer) \
    C(hossz, Integer) \
    C(munkalap_egysegara, Text) \
    C(melyseg, Integer) \
    C(darab, Integer) \
    C(elzaro_kod, Text) \
    C(elzaro_id, Integer) \
    C(elzaro_egysegara, Text) \
    C(elzaro_hossza, Text) \
    C(munkalap_erteke, Text) \
    C(elzaras_erteke, Text) \
    C(csak_a_munkalap_erteke, Text) \
    C(elzaras_kedv, Text) \
    C(munkalap_kedv, Text) \
    C(kedv_ar_elzaras, Text) \
    C(kedv_ar_csak_a_munkalap, Text) \
    C(kedv_ar_munkalap, Text) \
    C(sarokosszemarasok_szama, Integer) \
    C(mosogatohely_1_maras_szama, Integer) \
    C(mosogatohely_2_maras_szama, Integer) \
    C(fozolap_maras_szama, Integer) \
    C(atemelve, Integer) \
    C(megjegyzes, Text) \
    C(ba, Integer) \
    C(bf, Integer) \
    C(jf, Integer) \
    C(ja, Integer) \
    C(netto_beszerzesi_ar, Text) \
    C(netto_eladasi_ar, Text)

// hossz is the only Numeric column in this list; the others here are Integer or Text besides id
// and active. In the record it is still a string, so convert it before adding up the lengths of a
// job.
#define W58_COLUMNS_w58_b_basic_szalas_darabok(C) \
    C(szalas_darab_id, Id) \
    C(hossz, Numeric) \
    C(basic_munka_id, Integer) \
    C(rogzitette, Integer) \
    C(rogzites_ideje, Text) \
    C(active, Active) \
    C(besorolas, Integer) \
    C(atemelve, Integer)

// The text has a table of its own, so a job may have no row here. Use List with basic_munka_id=?
// and test for an empty result before taking element 1; Get would need the id of the note, not of
// the job.
#define W58_COLUMNS_w58_b_basic_munka_megjegyzes(C) \
    C(basic_munka_megjegyzes_id, Id) \
    C(basic_munka_id, Integer) \
    C(active, Active) \
    C(szerelesi_megjegyzes, Text)

// The twelve amounts have the same names as those in w58_b_basic_arajanlaton_szerepel, but the
// rows are separate: writing this table leaves the quoted amounts as they were. A statement that
// joins both on basic_munka_id has to qualify each shared name.
#define W58_COLUMNS_w58_b_basic_automatikusan_szamolt(C) \
    C(basic_automatikusan_szamolt_id, Id) \
    C(dekorozas, Text) \
    C(vizveto, Text) \
    C(vizveto_vegzarok, Text) \
    C(labazati_vizveto, Text) \
    C(munkalap_osszemaras, Text) \
    C(egymed_mosi_maras, Text) \
    C(ketmed_mosi_maras, Text) \
    C(fozolap_maras, Text) \
    C(szokli, Text) \
    C(parkanylec, Text) \
    C(fenylec, Text) \
    C(active, Active) \
    C(basic_munka_id, Integer) \
    C(vizveto_sarok, Text)

// Most items take three columns: the bare name, egys_ and ar_. The three do not lie at a fixed
// distance: dekorozas is column 2, with egys_ at 15 and ar_ at 28, while munkalap_osszemaras is
// column 6, with 19 and 33, because ar_vizveto_sarok stands in between. Go by field name, never by
// a computed index. A new item needs all three columns. The bare columns differ in kind, for
// example vinklivas is Text and fordito is Integer.
#define W58_COLUMNS_w58_b_basic_arajanlaton_szerepel(C) \
    C(basic_arajanlaton_szerepel_id, Id) \
    C(dekorozas, Text) \
    C(vizveto, Text) \
    C(vizveto_vegzarok, Text) \
    C(labazati_vizveto, Text) \
    C(munkalap_osszemaras, Text) \
    C(egymed_mosi_maras, Text) \
    C(ketmed_mosi_maras, Text) \
    C(fozolap_maras, Text) \
    C(szokli, Text) \
    C(parkanylec, Text) \
    C(fenylec, Text) \
    C(active, Active) \
    C(basic_munka_id, Integer) \
    C(egys_dekorozas, Text) \
    C(egys_vizveto, Text) \
    C(egys_vizveto_vegzarok, Text) \
    C(egys_labazati_vizveto, Text) \
    C(egys_munkalap_osszemaras, Text) \
    C(egys_egymed_mosi_maras, Text) \
    C(egys_ketmed_mosi_maras, Text) \
    C(egys_fozolap_maras, Text) \
    C(egys_szokli, Text) \
    C(egys_parkanylec, Text) \
    C(egys_fenylec, Text) \
    C(vizveto_sarok, Text) \
    C(egys_vizveto_sarok, Text) \
    C(ar_dekorozas, Text) \
    C(ar_vizveto, Text) \
    C(ar_vizveto_vegzarok, Text) \
    C(ar_labazati_vizveto, Text) \
    C(ar_vizveto_sarok, Text) \
    C(ar_munkalap_osszemaras, Text) \
    C(ar_egymed_mosi_maras, Text) \
    C(ar_ketmed_mosi_maras, Text) \
    C(ar_fozolap_maras, Text) \
    C(ar_szokli, Text) \
    C(ar_parkanylec, Text) \
    C(ar_fenylec, Text) \
    C(modern_parkanylec, Integer) \
    C(modern_fenylec, Integer) \
    C(t_toldo, Integer) \
    C(egys_t_toldo, Text) \
    C(ar_t_toldo, Text) \
    C(fordito, Integer) \
    C(egys_fordito, Text) \
    C(ar_fordito, Text) \
    C(mlap_vegzaro_fem, Integer) \
    C(egys_mlap_vegzaro_fem, Text) \
    C(ar_mlap_vegzaro_fem, Text) \
    C(parkanylec_szin_id, Integer) \
    C(parkanylec_szin, Text) \
    C(fenylec_szin_id, Integer) \
    C(fenylec_szin, Text) \
    C(vinklivas, Text) \
    C(egys_vinklivas, Text) \
    C(ar_vinklivas, Text) \
    C(munkalap_tores, Integer) \
    C(egys_munkalap_tores, Text) \
    C(ar_munkalap_tores, Text) \
    C(lampatarto, Text) \
    C(egys_lampatarto, Text) \
    C(ar_lampatarto, Text) \
    C(parkanylec_szereles, Text) \
    C(egys_parkanylec_szereles, Text) \
    C(ar_parkanylec_szereles, Text) \
    C(fenylec_szereles, Text) \
    C(egys_fenylec_szereles, Text) \
    C(ar_fenylec_szereles, Text) \
    C(spot_maras, Integer) \
    C(egys_spot_maras, Text) \
    C(ar_spot_maras, Text) \
    C(netto_beszerzesi_ar, Text) \
    C(netto_eladasi_ar, Text)

// cikkszam, csoport, tipus, meret, szin and meegys also stand in w58_r_forest_arucikkek, so the
// row can be shown without its catalogue entry and does not follow later changes there. mennyiseg
// is Text here, while the ecorgan and raktari_fogok lists have it as Integer, so code that handles
// them together has to convert it. The row holds both arajanlat_id and basic_munka_id; fill both,
// or a search by one of them misses it.
#define W58_COLUMNS_w58_b_basic_forest_termekek(C) \
    C(basic_forest_termek_id, Id) \
    C(forest_arucikk_id, Integer) \
    C(active, Active) \
    C(cikkszam, Text) \
    C(mennyiseg, Text) \
    C(arajanlat_id, Integer) \
    C(rogzitette, Integer) \
    C(rogzites_ideje, Text) \
    C(basic_munka_id, Integer) \
    C(netto_eladasi_egysegar, Text) \
    C(brutto_eladasi_ar, Text) \
    C(netto_beszerzesi_ar, Text) \
    C(csoport, Text) \
    C(tipus, Text) \
    C(meret, Text) \
    C(szin, Text) \
    C(meegys, Text) \
    C(netto_eladasi_ar, Text)

// Prices are stored before and after kedvezmeny_szazalek, the latter with the kedv_ prefix, so a
// new percentage means writing the kedv_ columns again. netto_eladasi_ar is a column apart from
// arajanlatkor_netto_eladasi_ar, and setting one does not set the other.
#define W58_COLUMNS_w58_b_basic_ecorgan_termekek(C) \
    C(basic_ecorgan_termek_id, Id) \
    C(aruhazi_arucikk_id, Integer) \
    C(arajanlatkor_brutto_eladasi_ar, Text) \
    C(active, Active) \
    C(cikkszam, Text) \
    C(mennyiseg, Integer) \
    C(basic_munka_id, Integer) \
    C(rogzitette, Integer) \
    C(rogzites_ideje, Text) \
    C(arajanlatkor_brutto_egysegar, Text) \
    C(arajanlatkor_netto_eladasi_ar, Text) \
    C(kedvezmeny_szazalek, Text) \
    C(kedv_arajanlatkor_netto_eladasi_ar, Text) \
    C(kedv_arajanlatkor_brutto_eladasi_ar, Text) \
    C(kedv_arajanatkor_brutto_egysegar, Text) \
    C(netto_beszerzesi_ar, Text) \
    C(netto_eladasi_ar, Text)

// No price is stored with these rows, unlike the two product lists above; only the item id and
// mennyiseg are. An amount worked out from them later therefore follows whatever price is looked
// up at that time.
#define W58_COLUMNS_w58_b_basic_raktari_fogok(C) \
    C(basic_raktari_fogo_id, Id) \
    C(raktari_fogo_id, Integer) \
    C(mennyiseg, Integer) \
    C(active, Active) \
    C(rogzitette, Integer) \
    C(rogzites_ideje, Text) \
    C(basic_munka_id, Integer)

// The three maras columns are Integer here but Text under the same names in the computed and
// quoted lists. Compare them as numbers after conversion, since "1" and "1.0" differ as text.
#define W58_COLUMNS_w58_b_basic_munkalap_toresek(C) \
    C(basic_munkalap_tores_id, Id) \
    C(fozolap_maras, Integer) \
    C(egymed_mosi_maras, Integer) \
    C(basic_munka_id, Integer) \
    C(active, Active) \
    C(ketmed_mosi_maras, Integer) \
    C(atemelve, Integer)

// A free-price item has its text in tetel and no catalogue id, so nothing can be looked up again
// later: the four amounts in the row are all there is. Net and gross are held both as given and
// with the kedvezmenyes_ prefix, and an edit has to keep the four in step.
#define W58_COLUMNS_w58_b_basic_szabadaras_tetelek(C) \
    C(szabadaras_tetel_id, Id) \
    C(tetel, Text) \
    C(netto_ertek, Text) \
    C(brutto_ertek, Text) \
    C(active, Active) \
    C(basic_munka_id, Integer) \
    C(kedvezmenyes_netto_ertek, Text) \
    C(kedvezmenyes_brutto_ertek, Text)

// clang-format on
