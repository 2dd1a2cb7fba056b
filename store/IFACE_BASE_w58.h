#pragma once

#include "tables/W58Family.h"
#include "tables/W58Records.h"

// The table record family of every table but the Forest catalogue (IFACE_BASE_W58_FOREST):
// for each table the record Ttable_<table> (one QString per column, in column order, the id
// first) and the list Ttable_<table>Array (element 0 empty, rows from element 1).
//
//   Ttable_w58_users user;
//   user.user_name = ...; user.pwd = ...;
//   const QString id = IFACE_BASE_w58::Insert(user);            // "" when the insert failed
//   std::optional<Ttable_w58_users> u = IFACE_BASE_w58::Get<Ttable_w58_users>(id);
//   Ttable_w58_usersArray users = IFACE_BASE_w58::List<Ttable_w58_users>(u"active=1"_s, u"user_id"_s);
//   if (IFACE_BASE_w58::High(users) < 1) ...                    // no rows
//   IFACE_BASE_w58::Update(id, user);  IFACE_BASE_w58::SwitchOff<Ttable_w58_users>(id);
//   const QString written = IFACE_BASE_w58::InsertOrUpdate(lineId, line); // a dialog's save
//
// Insert never writes the id or active (an empty active becomes "1" in the record, the column
// default applies); the table's insert default, when it has one, is written as "0" when empty.
// Update writes the same columns as insert; switch-off writes only active.

namespace w58::store {
W58_TABLES(W58_DECLARE_RECORD)
} // namespace w58::store

namespace w58::store::IFACE_BASE_w58 {
using w58::store::Delete;
using w58::store::Get;
using w58::store::High;
using w58::store::Insert;
using w58::store::InsertOrUpdate;
using w58::store::List;
using w58::store::SwitchOff;
using w58::store::Update;
} // namespace w58::store::IFACE_BASE_w58
