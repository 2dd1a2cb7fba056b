/*
 * Expands the Forest table list into the definitions of its records.
 */
#include "IFACE_BASE_W58_FOREST.h"

namespace w58::store {
W58_FOREST_TABLES(W58_DEFINE_TABLE)
} // namespace w58::store
