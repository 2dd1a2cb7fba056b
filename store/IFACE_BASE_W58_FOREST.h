#pragma once

#include "tables/W58Family.h"
#include "tables/W58Records.h"

// The record family of the Forest catalogue store: Ttable_w58_r_forest_arucikkek (the articles)
// and Ttable_w58_info_forest (its version row), with the same operations as IFACE_BASE_w58.
// The store is attached as W58_FOREST, so the plain table names reach it.

namespace w58::store {
W58_FOREST_TABLES(W58_DECLARE_RECORD)
} // namespace w58::store

namespace w58::store::IFACE_BASE_W58_FOREST {
using w58::store::Get;
using w58::store::High;
using w58::store::List;
} // namespace w58::store::IFACE_BASE_W58_FOREST
