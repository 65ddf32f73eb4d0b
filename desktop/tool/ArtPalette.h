/*
 * Holds colours and a font as text, to be joined into SVG attributes. The colours are bare hex
 * values, so the code that uses them writes the fill or stroke and the quotes around them.
 */
#pragma once
// ArtPalette: the game's palette (assets/README.md) and the font the tool's
// pictures and charts are written in, so they sit beside the game's art.
namespace art {

inline constexpr const char* kParchment = "#f3e3bf";
inline constexpr const char* kParchmentLight = "#fff6df";
inline constexpr const char* kParchmentLine = "#a9875a";
inline constexpr const char* kText = "#3b2a1f";
inline constexpr const char* kGrass = "#7cb342";
inline constexpr const char* kRoadLine = "#8d6e45";
inline constexpr const char* kBlue = "#3f8fd2";
inline constexpr const char* kBlueLight = "#79b6ea";
inline constexpr const char* kGold = "#ffc93c";
inline constexpr const char* kGoldLine = "#b77b00";
inline constexpr const char* kStone = "#9aa3a8";
inline constexpr const char* kStoneLine = "#5f676d";
inline constexpr const char* kWood = "#c8904f";
inline constexpr const char* kWoodLine = "#7a4e24";
// A whole attribute with its quotes, unlike the colours: it is followed by a space and the next
// attribute.
inline constexpr const char* kFont = "font-family=\"DejaVu Sans, sans-serif\"";
// This and the next three repeat kText, kParchment, kParchmentLine and kParchmentLight value for
// value. Changing a shade in one place leaves its twin as it was.
inline constexpr const char* kInk = "#3b2a1f";
inline constexpr const char* kPanel = "#f3e3bf";
inline constexpr const char* kPanelLine = "#a9875a";
inline constexpr const char* kPage = "#fff6df";
inline constexpr const char* kNormal = "#5bbd4e";
inline constexpr const char* kNormalLine = "#2f7a27";
inline constexpr const char* kHard = "#e0453a";
inline constexpr const char* kHardLine = "#8e2620";
inline constexpr const char* kBlueLine = "#23578c";
inline constexpr const char* kViolet = "#8e5bbd";

}  // namespace art
