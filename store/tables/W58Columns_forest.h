#pragma once

// The Forest catalogue store.
// One list per table, written once: the record type, the statements of the record family and
// the CREATE TABLE statement all expand from it (see W58TableDef.h). Column order is the stored order.

// clang-format off
#define W58_COLUMNS_w58_r_forest_arucikkek(C) \
    C(forest_arucikk_id, Id) \
    C(cikkszam, Text) \
    C(megnev, Text) \
    C(mermin, Text) \
    C(meegys, Text) \
    C(itjszam, Text) \
    C(vamtarifa, Text) \
    C(ean, Text) \
    C(megsz_min, Text) \
    C(csoport, Text) \
    C(tipus, Text) \
    C(szin, Text) \
    C(meret, Text) \
    C(anyag, Text) \
    C(sajat_ar, Text) \
    C(active, Active)

#define W58_COLUMNS_w58_info_forest(C) \
    C(info_id, Id) \
    C(active, Active) \
    C(forest_katalogus_verzio, Text)

// clang-format on
