#pragma once

// Every table of the installation's stores: X(table, store file, insert default), where the insert
// default is the one column besides active that an insert fills with "0" when the record leaves it
// empty (empty: none). The columns of each table are in W58Columns_*.h.

#include "W58Columns_catalogue.h"
#include "W58Columns_forest.h"
#include "W58Columns_fronts.h"
#include "W58Columns_kitchen.h"
#include "W58Columns_orders.h"

// clang-format off
#define W58_TABLES(X) \
    X(w58_users, Main, "") \
    X(w58_butorlapok, Materials, "") \
    X(w58_munkalapok, Materials, "") \
    X(w58_elzarok, Materials, "") \
    X(w58_raktari_fogok, Materials, "") \
    X(w58_uveg_arlista, Materials, "") \
    X(w58_arszorzok, Materials, "") \
    X(w58_info, Materials, "") \
    X(w58_katalogus_adatok_basic, Materials, "") \
    X(w58_ob_szekrenyvazak, Materials, "") \
    X(w58_basic_parameterek, Materials, "") \
    X(w58_ob_egyeb_arak, Materials, "") \
    X(w58_ob_beallitasok, Materials, "") \
    X(w58_ob_alukeret_arlista, Materials, "") \
    X(w58_fiokoldal_felarak, Materials, "") \
    X(w58_blum_felarak, Materials, "") \
    X(w58_quellan_parameterek, Materials, "") \
    X(w58_korpusz_parameterek, Materials, "") \
    X(w58_lsz_beallitasok, Materials, "") \
    X(w58_lsz_butorlap_elzaro_parok, Materials, "") \
    X(w58_raktari_szerelveny_parameter, Materials, "") \
    X(w58_r_raktari_szerelvenyek_basic_tipusszerelvenyek, Materials, "") \
    X(w58_r_aruhazi_arucikkek, Materials, "") \
    X(internet, Internet, "") \
    X(w58_arajanlat, Main, "") \
    X(w58_feljegyzesek, Main, "") \
    X(w58_b_basic_munka, Main, "raktari_fogo_id") \
    X(w58_b_basic_elemsor, Main, "szinazonos_korpusz") \
    X(w58_b_basic_elemsor_alukeret, Main, "") \
    X(w58_b_basic_szabott_lapok, Main, "forgathato") \
    X(w58_b_basic_szabott_munkalapok, Main, "sarokosszemarasok_szama") \
    X(w58_b_basic_szalas_darabok, Main, "besorolas") \
    X(w58_b_basic_munka_megjegyzes, Main, "") \
    X(w58_b_basic_automatikusan_szamolt, Main, "") \
    X(w58_b_basic_arajanlaton_szerepel, Main, "t_toldo") \
    X(w58_b_basic_forest_termekek, Main, "") \
    X(w58_b_basic_ecorgan_termekek, Main, "") \
    X(w58_b_basic_raktari_fogok, Main, "") \
    X(w58_b_basic_munkalap_toresek, Main, "") \
    X(w58_b_basic_szabadaras_tetelek, Main, "kedvezmenyes_netto_ertek") \
    X(w58_r_quellan_megrendelesek, Main, "basic_munka_id") \
    X(w58_r_quellan_megrendeles_tetelei, Main, "egyedi_meret") \
    X(w58_r_quellan_szinek, Materials, "") \
    X(w58_r_quellan_kategoriak, Materials, "") \
    X(w58_r_quellan_marasok, Materials, "") \
    X(w58_r_quellan_fronttipusok, Materials, "") \
    X(w58_r_quellan_maras_fronttipus_parok, Materials, "") \
    X(w58_r_quellan_kategoria_maras_parok, Materials, "") \
    X(w58_r_quellan_kategoria_szin_parok, Materials, "") \
    X(w58_r_quellan_meretek, Materials, "") \
    X(w58_r_quellan_fronttipus_meret_parok, Materials, "") \
    X(w58_r_quellan_egyedi_meret_ara, Materials, "") \
    X(w58_r_quellan_rendhagyo_egyedi_arak, Materials, "") \
    X(w58_r_quellan_szolgaltatas_arak, Materials, "") \
    X(w58_r_quellan_egyeb_termekek, Materials, "") \
    X(w58_r_quellan_egyeb_termek_csoport, Materials, "") \
    X(w58_r_quellan_basic_uvegcsere, Materials, "") \
    X(w58_arajanlat_fejlec_relka, Main, "") \
    X(w58_arajanlat_tetel_relka, Main, "blokk") \
    X(w58_arajanlat_relka_vizvetok, Main, "") \
    X(w58_katalogus_adatok_relka, Materials, "") \
    X(w58_korpusz_parameterek_relka, Materials, "") \
    X(w58_relka_egyeb_arak, Materials, "") \
    X(w58_arajanlat_tetel_egyeb, Main, "") \
    X(w58_katalogus_adatok, Materials, "") \
    X(w58_szeriacsoportok, Materials, "") \
    X(w58_szeriacsoportok_valaszthato_korpusz_szinek, Materials, "") \
    X(w58_szeriacsoportok_valaszthato_front_szinek, Materials, "") \
    X(w58_szinkorlatozas_parameter, Materials, "") \
    X(w58_megrendeles_kuldes, Main, "")

// The Forest catalogue store, handled by IFACE_BASE_W58_FOREST.
#define W58_FOREST_TABLES(X) \
    X(w58_r_forest_arucikkek, Forest, "") \
    X(w58_info_forest, Forest, "")
// clang-format on
