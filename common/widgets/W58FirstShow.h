#pragma once

#include <functional>

class QWidget;

// The step a window takes once, when it first comes up: placing the focus, reading its lists.
// Later showings and activations (after a message over it, say) repeat nothing, and the window
// keeps no flag of its own for it.
namespace w58::kit {

// Runs `fn` once, when the window is first shown, before the window's own show handling.
void OnFirstShow(QWidget* window, std::function<void()> fn);

// Runs `fn` once, when the window first becomes the active window (it is shown by then, so a
// message `fn` opens stands over it), before the window's own handling of the activation.
void OnFirstActivation(QWidget* window, std::function<void()> fn);

} // namespace w58::kit
