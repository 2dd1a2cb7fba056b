#pragma once

#include <QDialog>

#include <optional>
#include <type_traits>

// The one way to open a window and take its answer: a window's static Ask creates it, and
//
//   Tegyeb_termek_mennyiseg_bevitel dialog(quantity, parent);
//   return kit::Ask(dialog, [&] { return dialog.Quantity(); });
//
// gives what it answered when it was confirmed, and nothing when it was cancelled (Esc, its
// cancel button), so a caller never takes an unchanged or empty value for a choice.
namespace w58::kit {

template <class Read> auto Ask(QDialog& dialog, Read answer) -> std::optional<std::invoke_result_t<Read>>
{
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return answer();
}

} // namespace w58::kit
