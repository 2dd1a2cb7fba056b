#pragma once

// The client's own record of its order uploads (main store): for each ordered quote whether the
// server confirmed the last order store written for it. Never part of the order store.
// The columns after active came later; an older store gets them appended at opening, so they
// stand in the same place in both. probalkozasok counts the automatic sends of the file, the last
// one's time and failure beside it; kivonat is the digest of the quote's rows as written, and
// elvetve marks a waiting send dropped because the quote was changed since.
// One list per table, written once: the record type, the statements of the record family and
// the CREATE TABLE statement all expand from it (see W58TableDef.h). Column order is the stored order.

// clang-format off
#define W58_COLUMNS_w58_megrendeles_kuldes(C) \
    C(megrendeles_kuldes_id, Id) \
    C(arajanlat_id, Integer) \
    C(rendeles_fajl, Text) \
    C(megirva, Text) \
    C(elkuldve, Integer) \
    C(elkuldes_ideje, Text) \
    C(active, Active) \
    C(probalkozasok, Integer) \
    C(utolso_probalkozas, Text) \
    C(utolso_hiba, Text) \
    C(kivonat, Text) \
    C(elvetve, Integer)

// clang-format on
