/*
 * Lists the columns of each table as a macro that calls C(name, type) once a column, so whoever
 * expands a list decides what C produces, separators included. Each list begins with its Id and
 * has exactly one Active, whose place varies. Every line but the last ends in a backslash: a
 * column added at the end needs one on the line before it, and a // comment inside a list would
 * swallow the rest. New columns belong at the end, because ALTER TABLE appends and older files
 * would otherwise differ in order from new ones.
 */
#pragma once

// The user table (main store), the catalogue and price tables the manufacturer ships (materials
// catalogue store) and the transfer settings (internet.s3db, internet2.s3db).
// One list per table, written once: the record type, the statements of the record family and
// the CREATE TABLE statement all expand from it (see W58TableDef.h). Column order is the stored order.

// clang-format off
#define W58_COLUMNS_w58_users(C) \
    C(user_id, Id) \
    C(user_name, Text) \
    C(pwd, Text) \
    C(active, Active)

// basic_egysegara and ft_basic_egysegara are Text while vastagsag is Numeric. Values held as text
// compare character by character, so '900' comes after '1000' unless converted first.
#define W58_COLUMNS_w58_butorlapok(C) \
    C(butorlap_id, Id) \
    C(megnevezes, Text) \
    C(sorszama, Text) \
    C(vastagsag, Numeric) \
    C(basic_egysegara, Text) \
    C(ft_basic_egysegara, Text) \
    C(basic_frontra, Integer) \
    C(basic_korpuszra, Integer) \
    C(basic_vizszintes_szalirannyal_is, Integer) \
    C(active, Active) \
    C(forgathato, Integer)

// Shares names with w58_butorlapok but not their places: sorszama is third there and eighth here.
// Read both by column name, not by a common position.
#define W58_COLUMNS_w58_munkalapok(C) \
    C(munkalap_id, Id) \
    C(megnevezes, Text) \
    C(vastagsag, Numeric) \
    C(active, Active) \
    C(matt_felulet, Integer) \
    C(basic_munkalap, Integer) \
    C(relka_vira_munkalap, Integer) \
    C(sorszama, Text) \
    C(relkakra_egysegara, Text) \
    C(ft_relkakra_egysegara, Text) \
    C(tullogas_egysegara, Text) \
    C(ft_tullogas_egysegara, Text) \
    C(basic_egysegara, Text) \
    C(ft_basic_egysegara, Text) \
    C(basic_kedvezmeny_viszonteladoknak, Text)

// active comes second, before the descriptive columns. szelesseg stands before vastagsag, and both
// are Numeric, so a mix-up of the two would not show in the types.
#define W58_COLUMNS_w58_elzarok(C) \
    C(elzaro_id, Id) \
    C(active, Active) \
    C(elfolia, Integer) \
    C(elzaro_tipus_id, Integer) \
    C(megnevezes, Text) \
    C(sorszama, Text) \
    C(szelesseg, Numeric) \
    C(vastagsag, Numeric) \
    C(basic_egysegara, Text) \
    C(ft_basic_egysegara, Text)

// cikkszam is Text and so keeps leading zeros: '0042' stays different from '42'.
#define W58_COLUMNS_w58_raktari_fogok(C) \
    C(raktari_fogo_id, Id) \
    C(cikkszam, Text) \
    C(meret, Text) \
    C(active, Active)

// The two amounts are not neighbours: relka_vira_alap_uveg, an Integer, stands between
// basic_netto_egysegara and its ft_ counterpart.
#define W58_COLUMNS_w58_uveg_arlista(C) \
    C(uveg_arlista_id, Id) \
    C(megnevezes, Text) \
    C(basic_netto_egysegara, Text) \
    C(relka_vira_alap_uveg, Integer) \
    C(ft_basic_netto_egysegara, Text) \
    C(active, Active)

// The multipliers are all Text and need converting before they are used in a calculation. active
// separates the first of them from the other four.
#define W58_COLUMNS_w58_arszorzok(C) \
    C(arszorzo_id, Id) \
    C(relkaknal_uvegszorzo, Text) \
    C(active, Active) \
    C(kiegeszito_frontrendeles_szorzo, Text) \
    C(szabott_butorlap_szorzo, Text) \
    C(alukeret_szorzo, Text) \
    C(listaras_szorzo, Text)

// The four versions are Text. Compared as such, '10' sorts before '9', so a test for a newer
// version has to convert them or test only for equality.
#define W58_COLUMNS_w58_info(C) \
    C(info_id, Id) \
    C(active, Active) \
    C(basic_katalogus_verzio, Text) \
    C(relka_katalogus_verzio, Text) \
    C(egyeb_katalogus_verzio, Text) \
    C(alapanyag_katalogus_verzio, Text)

// katalogus_adat_id is the Id here, and seven other lists of this header carry it as a plain
// Integer. Nothing in the lists ties them together, so a renumbered row here would leave rows
// there pointing at the old number.
#define W58_COLUMNS_w58_katalogus_adatok_basic(C) \
    C(katalogus_adat_id, Id) \
    C(active, Active) \
    C(termek_neve, Text) \
    C(cikkszam, Text) \
    C(fogok_szama, Integer) \
    C(ajanlott_raktari_fogo_id, Integer) \
    C(osztott_uveges_valtozata_van, Integer)

// The ft_ names cannot always be made by putting ft_ in front: ar1_netto_beszer_ar becomes
// ft_ar1_netto_beszer_ar, but laminalt_netto_beszer_ar becomes ft_laminalt_ar_netto_beszer_ar,
// with an extra ar. The antikolt columns follow the laminalt ones in this.
#define W58_COLUMNS_w58_ob_szekrenyvazak(C) \
    C(szekrenyvaz_id, Id) \
    C(katalogus_adat_id, Integer) \
    C(ar1, Text) \
    C(ar2, Text) \
    C(ar3, Text) \
    C(active, Active) \
    C(ar4, Text) \
    C(laminalt_ar, Text) \
    C(antikolt_ar, Text) \
    C(ar1_netto_beszer_ar, Text) \
    C(ar2_netto_beszer_ar, Text) \
    C(ar3_netto_beszer_ar, Text) \
    C(ar4_netto_beszer_ar, Text) \
    C(laminalt_netto_beszer_ar, Text) \
    C(antikolt_netto_beszer_ar, Text) \
    C(ar1_netto_elad_ar, Text) \
    C(ar2_netto_elad_ar, Text) \
    C(ar3_netto_elad_ar, Text) \
    C(ar4_netto_elad_ar, Text) \
    C(laminalt_netto_elad_ar, Text) \
    C(antikolt_netto_elad_ar, Text) \
    C(ft_ar1_netto_beszer_ar, Text) \
    C(ft_ar2_netto_beszer_ar, Text) \
    C(ft_ar3_netto_beszer_ar, Text) \
    C(ft_ar4_netto_beszer_ar, Text) \
    C(ft_laminalt_ar_netto_beszer_ar, Text) \
    C(ft_antikolt_ar_netto_beszer_ar, Text) \
    C(ft_ar1_netto_elad_ar, Text) \
    C(ft_ar2_netto_elad_ar, Text) \
    C(ft_ar3_netto_elad_ar, Text) \
    C(ft_ar4_netto_elad_ar, Text) \
    C(ft_laminalt_ar_netto_elad_ar, Text) \
    C(ft_antikolt_ar_netto_elad_ar, Text)

// Apart from Id and active, every column is an Integer, the katalogus_adat_id in the middle as
// well as the switches around it, so the types would not reveal two exchanged columns.
#define W58_COLUMNS_w58_basic_parameterek(C) \
    C(basic_parameter_id, Id) \
    C(mindig_szines_es_nincs_ra_felar, Integer) \
    C(katalogus_adat_id, Integer) \
    C(active, Active) \
    C(felsoszekreny, Integer) \
    C(mindig_szines_hdf, Integer) \
    C(labazatos_also_vegzaroelem, Integer) \
    C(munkalap_saroklecsapas_kell_fole, Integer)

// The counterpart of a column is marked in two ways: dekorozas has dekorozas_kedv, but
// raktari_t_toldo has kedv_raktari_t_toldo. Some names differ further, as vizveto_vegzarok and
// vizveto_vegzaro_kedv, and some, such as forest_kedv, have no plain column beside them. Take the
// names from this list rather than composing them.
#define W58_COLUMNS_w58_ob_egyeb_arak(C) \
    C(egyeb_ar_id, Id) \
    C(dekorozas, Text) \
    C(dekorozas_kedv, Text) \
    C(vizveto, Text) \
    C(vizveto_kedv, Text) \
    C(vizveto_vegzarok, Text) \
    C(vizveto_vegzaro_kedv, Text) \
    C(vizveto_sarok, Text) \
    C(vizveto_sarok_kedv, Text) \
    C(labazati_vizveto, Text) \
    C(labazati_vizveto_kedv, Text) \
    C(munkalap_osszemaras, Text) \
    C(munkalap_osszemaras_kedv, Text) \
    C(egymedences_mosi_maras, Text) \
    C(egymedences_mosi_maras_kedv, Text) \
    C(fozolap_maras, Text) \
    C(fozolap_maras_kedv, Text) \
    C(ketmedences_mosi_maras, Text) \
    C(ketmedences_mosi_maras_kedv, Text) \
    C(szokli, Text) \
    C(szokli_kedv, Text) \
    C(parkanylec, Text) \
    C(parkanylec_kedv, Text) \
    C(fenylec, Text) \
    C(fenylec_kedv, Text) \
    C(active, Active) \
    C(felar_szines_szekrenyvazra, Text) \
    C(alt_kedv_szekrenyvazra, Text) \
    C(ecorgan_kedv, Text) \
    C(raktari_t_toldo, Text) \
    C(kedv_raktari_t_toldo, Text) \
    C(raktari_fordito, Text) \
    C(kedv_raktari_fordito, Text) \
    C(raktari_mlap_vegzaro_fem, Text) \
    C(kedv_raktari_mlap_vegzaro_fem, Text) \
    C(vinklivas, Text) \
    C(kedv_vinklivas, Text) \
    C(munkalap_tores_45, Text) \
    C(kedv_munkalap_tores_45, Text) \
    C(kedv_munkalapokra, Text) \
    C(forest_kedv, Text) \
    C(szabadaras_kedv, Text) \
    C(lampatarto, Text) \
    C(lampatarto_kedv, Text) \
    C(spotlampa_maras, Text) \
    C(spotlampa_maras_kedv, Text) \
    C(parkanylec_szereles, Text) \
    C(parkanylec_szereles_kedv, Text) \
    C(fenylec_szereles, Text) \
    C(fenylec_szereles_kedv, Text) \
    C(antikolt_parkanylec, Text) \
    C(antikolt_parkanylec_kedv, Text) \
    C(antikolt_fenylec, Text) \
    C(antikolt_fenylec_kedv, Text)

// The tol and ig pairs are not in one run: those of egy_klipp and ketto_klipp come first, then
// three klipp_beosztas columns, then the pairs of harom_klipp and negy_klipp.
#define W58_COLUMNS_w58_ob_beallitasok(C) \
    C(beallitas_id, Id) \
    C(max_szokli_hossz, Integer) \
    C(alacsony_labazat_magassaga, Integer) \
    C(magas_labazat_magassaga, Integer) \
    C(szereles_felulszorzo, Text) \
    C(active, Active) \
    C(szereles_netto_pontertek, Text) \
    C(egy_klipp_tol, Integer) \
    C(egy_klipp_ig, Integer) \
    C(ketto_klipp_tol, Integer) \
    C(ketto_klipp_ig, Integer) \
    C(klipp_beosztas_cmben, Integer) \
    C(klipp_beosztas_tures_cmben, Integer) \
    C(klipp_beosztas_cmtol, Integer) \
    C(harom_klipp_tol, Integer) \
    C(harom_klipp_ig, Integer) \
    C(negy_klipp_tol, Integer) \
    C(negy_klipp_ig, Integer) \
    C(tort_sarokra_osszehuzo_vasalatok, Integer)

// The magassag pair comes before the szelesseg pair. All four are Integer, so exchanged pairs
// would go unnoticed by type.
#define W58_COLUMNS_w58_ob_alukeret_arlista(C) \
    C(alukeret_arlista_id, Id) \
    C(active, Active) \
    C(tol_magassag, Integer) \
    C(ig_magassag, Integer) \
    C(tol_szelesseg, Integer) \
    C(ig_szelesseg, Integer) \
    C(netto_eladasi_ar, Text) \
    C(netto_beszerzesi_ar, Text)

// The Id carries the w58_ prefix of the table, unlike the other Ids in this header.
#define W58_COLUMNS_w58_fiokoldal_felarak(C) \
    C(w58_fiokoldal_felar_id, Id) \
    C(katalogus_adat_id, Integer) \
    C(fem_fiok_netto_felara, Text) \
    C(csillapitott_fem_fiok_netto_felara, Text) \
    C(active, Active) \
    C(dvds_elem, Integer)

// Both amounts are Text, as in w58_fiokoldal_felarak, and katalogus_adat_id again names the
// catalogue row.
#define W58_COLUMNS_w58_blum_felarak(C) \
    C(blum_felar_id, Id) \
    C(katalogus_adat_id, Integer) \
    C(blum_pant_felara, Text) \
    C(blum_motion_felara, Text) \
    C(active, Active)

// magassag comes before szelesseg here, the reverse of w58_korpusz_parameterek.
// alap_quellan_szin_id and fix_quellan_szin_id are two separate columns, and nyitas is the only
// Text one.
#define W58_COLUMNS_w58_quellan_parameterek(C) \
    C(quellan_parameter_id, Id) \
    C(front_tipus_id, Integer) \
    C(magassag, Integer) \
    C(szelesseg, Integer) \
    C(front_sorszama, Integer) \
    C(active, Active) \
    C(katalogus_adat_id, Integer) \
    C(alap_quellan_szin_id, Integer) \
    C(alap_maras_id, Integer) \
    C(panthelymaras, Integer) \
    C(egyedi_meret, Integer) \
    C(nyitas, Text) \
    C(fix_quellan_szin_id, Integer) \
    C(alukeret, Integer)

// szelesseg2 is the last column, far from szelesseg in third place, so the two cannot be read as
// neighbours.
#define W58_COLUMNS_w58_korpusz_parameterek(C) \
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

// The Id is lsz_beallitasok_id, in the plural, while w58_ob_beallitasok has beallitas_id.
#define W58_COLUMNS_w58_lsz_beallitasok(C) \
    C(lsz_beallitasok_id, Id) \
    C(panthely_maras_ar, Text) \
    C(munkalap_dekorozas, Text) \
    C(active, Active)

// Two columns end in elzaro_id, the Id of w58_elzarok, and one in butorlap_id, the Id of
// w58_butorlapok. As plain Integers they accept a number that has no row there.
#define W58_COLUMNS_w58_lsz_butorlap_elzaro_parok(C) \
    C(butorlap_elzaro_par_id, Id) \
    C(korpusz_butorlap_id, Integer) \
    C(nulla_negyes_elzaro_id, Integer) \
    C(kettes_elzaro_id, Integer) \
    C(active, Active)

// Pairs two numbers under an Id of its own, so the list itself does not keep the same pair from
// being entered twice.
#define W58_COLUMNS_w58_raktari_szerelveny_parameter(C) \
    C(raktari_szerelveny_parameter_id, Id) \
    C(raktari_szerelveny_id, Integer) \
    C(katalogus_adat_id, Integer) \
    C(active, Active)

// The Id is basic_tipusszerelveny_id, shorter than the table name suggests, and the other number
// has its suffix after _id.
#define W58_COLUMNS_w58_r_raktari_szerelvenyek_basic_tipusszerelvenyek(C) \
    C(basic_tipusszerelveny_id, Id) \
    C(raktari_szerelveny_id_fordito, Integer) \
    C(active, Active)

// netto_eladasi_ar is Text, while the three columns after it are Integer.
#define W58_COLUMNS_w58_r_aruhazi_arucikkek(C) \
    C(aruhazi_arucikk_id, Id) \
    C(cikkszam, Text) \
    C(megnevezes, Text) \
    C(meret, Text) \
    C(mennyiseg_egyseg, Text) \
    C(netto_eladasi_ar, Text) \
    C(akcios_blanco, Integer) \
    C(melvana, Integer) \
    C(rendelheto, Integer) \
    C(active, Active)

// The table name has no w58_ prefix, so code that builds names from that prefix would miss it. One
// list serves both transfer files, and a change here concerns both.
#define W58_COLUMNS_internet(C) \
    C(internet_id, Id) \
    C(update_host, Text) \
    C(update_user, Text) \
    C(update_pwd, Text) \
    C(update_passive_mode, Integer) \
    C(active, Active)

// clang-format on
