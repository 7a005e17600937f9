// The Windows virtual-key numbers the engine works with; back ends translate
// their own key codes into these.
#pragma once
#include <cstdint>

namespace vorn::vk {

constexpr uint16_t Back = 8;
constexpr uint16_t Tab = 9;
constexpr uint16_t Return = 13;
constexpr uint16_t Shift = 16;
constexpr uint16_t Control = 17;
constexpr uint16_t Menu = 18;  // Alt
constexpr uint16_t Capital = 20;
constexpr uint16_t Escape = 27;
constexpr uint16_t Space = 32;
constexpr uint16_t End = 35;
constexpr uint16_t Home = 36;
constexpr uint16_t Left = 37;
constexpr uint16_t Up = 38;
constexpr uint16_t Right = 39;
constexpr uint16_t Down = 40;
constexpr uint16_t Insert = 45;
constexpr uint16_t Delete = 46;
// '0'..'9' and 'A'..'Z' are their own ASCII codes.
constexpr uint16_t Numpad0 = 96;  // .. Numpad9 = 105
constexpr uint16_t Multiply = 106;
constexpr uint16_t Add = 107;
constexpr uint16_t Subtract = 109;
constexpr uint16_t Decimal = 110;
constexpr uint16_t Divide = 111;
constexpr uint16_t F1 = 112;  // .. F24 = 135
constexpr uint16_t LShift = 160;
constexpr uint16_t RShift = 161;
constexpr uint16_t LControl = 162;
constexpr uint16_t RControl = 163;
constexpr uint16_t LMenu = 164;
constexpr uint16_t RMenu = 165;
constexpr uint16_t Oem1 = 186;       // ';' on a US keyboard
constexpr uint16_t OemPlus = 187;    // '='
constexpr uint16_t OemComma = 188;   // ','
constexpr uint16_t OemMinus = 189;   // '-'
constexpr uint16_t OemPeriod = 190;  // '.'
constexpr uint16_t Oem2 = 191;       // '/'
constexpr uint16_t Oem3 = 192;       // '`'
constexpr uint16_t Oem4 = 219;       // '['
constexpr uint16_t Oem5 = 220;       // '\'
constexpr uint16_t Oem6 = 221;       // ']'
constexpr uint16_t Oem7 = 222;       // '\''

}  // namespace vorn::vk
