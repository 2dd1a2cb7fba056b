#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace w58::kitchen {

// Opens the kitchen job editor (Torlapabasic_bevitel) of a type-1 quote modally and returns when
// it is closed.
//
// - jobId empty: new-job mode, for a quote just created; the job row, its automatically-counted
//   row and its quote-line row are written when the window first activates.
//   Otherwise: the quote's first live job row (FirstActiveJobOfQuote in KitchenStore.h); the
//   register does not open a quote without one.
// - editCustomer opens the customer-data dialog (Tmegrendelo_modositas) for the quote number it is
//   given; the editor reads the customer's name and phone again after it returns. The kitchen
//   library does not link the shell, so the register supplies it. Empty: clicking the customer line
//   does nothing.
//
// Returns true when the window worked on a job; false only when a new job could not be written
// (the statement layer has reported it and the window closed at once).
bool OpenKitchenJobEditor(QWidget* parent, const QString& quoteId, const QString& jobId,
                          std::function<void(const QString& quoteId)> editCustomer);

} // namespace w58::kitchen
