/*
 * Turns a map picture and a list of places into coloured text for the route screens. drawMap first
 * collects the labels of the current place, then walks the rows, and a row carrying one of those
 * labels is split around it so that only the label turns yellow. The list and the error message
 * are built independently of the map.
 */
#include "console/world_map.h"

#include <array>

#include "console/colour.h"
#include "text/number.h"

namespace {

void appendCyan(std::string& out, std::string_view text) {
  if (!text.empty()) appendColoured(out, Colour::kCyan, text);
}

// One interior row with `label` in bright yellow and the rest in cyan.
void appendHighlightedRow(std::string& out, std::string_view row, const MapLabel& label) {
  // The row must contain the label's text, and its first occurrence is the one lit.
  size_t at = row.find(label.text);
  std::string_view before = row.substr(0, at);
  std::string_view after = row.substr(at + label.text.size());
  appendCyan(out, before);
  // A shifted label moves one column right by taking a blank from those behind it. With three
  // blanks after it, the lit part is one blank, the label and two blanks, so the row keeps its
  // width. At least one blank must follow, because `blanks - 1` is unsigned.
  if (label.shifted) {
    size_t blanks = after.find_first_not_of(' ');
    if (blanks == std::string_view::npos) blanks = after.size();
    std::string lit(1, ' ');
    lit += label.text;
    lit.append(blanks - 1, ' ');
    after.remove_prefix(blanks);
    appendColoured(out, Colour::kBrightYellow, lit);
  } else {
    appendColoured(out, Colour::kBrightYellow, label.text);
  }
  appendCyan(out, after);
}

}  // namespace

std::string drawMap(const MapArt& art, std::string_view current) {
  // A place has one label, or two on the rows of a two-line name.
  std::array<const MapLabel*, 2> labels{};
  // Counts the slots filled, so a map may give one place two labels at most.
  size_t found = 0;
  for (const MapLabel& label : art.labels) {
    if (label.place == current) labels[found++] = &label;
  }
  if (found == 0) return {};
  // Label rows count from 0 at the first interior row, leaving out the top border.
  auto labelOn = [&](int row) -> const MapLabel* {
    for (size_t i = 0; i < found; ++i) {
      if (labels[i]->row == row) return labels[i];
    }
    return nullptr;
  };

  std::string out;
  out.reserve(2048);
  out += art.top;
  out += '\n';
  for (size_t row = 0; row < art.rows.size(); ++row) {
    out += "      ║";
    if (const MapLabel* label = labelOn(static_cast<int>(row))) {
      appendHighlightedRow(out, art.rows[row], *label);
    } else {
      appendCyan(out, art.rows[row]);
    }
    out += "║\n";
  }
  out += art.bottom;
  out += '\n';
  return out;
}

std::string destinationList(const std::vector<std::string_view>& places) {
  std::string out = "可前往的地点：";
  for (size_t i = 0; i < places.size(); ++i) {
    out += colourStart(Colour::kGreen);
    appendNumber(out, static_cast<int64_t>(i + 1));
    out += '.';
    out += kColourEnd;
    out += places[i];
    out += ' ';
  }
  appendColoured(out, Colour::kRed, "0.");
  out += "返回上级菜单\n请输入你想前往的地点序号：";
  return out;
}

std::string wrongDestinationMessage() { return coloured(Colour::kRed, "错误！重新输入！\n"); }
