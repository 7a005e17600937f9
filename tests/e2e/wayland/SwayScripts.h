// Key scripts the sway end-to-end tests share (vorn_wl_keyboard's steps).
#pragma once

namespace vorn::e2e {

// Shift held while Space is tapped: Chord Mode and back.
constexpr const char* ShiftSpace = "+Shift_L tap:space -Shift_L wait:300";
// The chord of "without", pressed at a typist's pace and released in order.
constexpr const char* WithoutChord = "wait:200 +w +i +t +h +o -w -i -t -h -o";
// A key tap for vorn to notice that the focus came to the field.
constexpr const char* Settle = "tap:Shift_R wait:200";
// Completion Mode with the offers on.
constexpr const char* CompletionOn = "[Completion]\nCompletionEnabled=True\n";

}  // namespace vorn::e2e
