#pragma once

class QLabel;

namespace w58::kit {

// Gives the label's line the room the accents of capitals need: with most fonts "Í", "Ő" and "Ű"
// rise a pixel or two above the font's ascent, and a label exactly one line high would cut
// them off at its top edge. The room follows the label's font whenever it changes (a style
// sheet's included).
void GiveAccentsRoom(QLabel* label);

} // namespace w58::kit
