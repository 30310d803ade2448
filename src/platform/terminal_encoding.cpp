#include "platform/terminal_encoding.h"

#include <optional>
#include <stdexcept>

#include "text/utf8.h"

namespace {

// Wide and full-width characters: CJK, kana, hangul, full-width forms and the
// ideographic space. A compact table of the blocks, not every assigned code.
struct CodeRange {
  char32_t first;
  char32_t last;
};

constexpr CodeRange kWideRanges[] = {
    {.first = 0x1100, .last = 0x115F},    // hangul jamo
    {.first = 0x2E80, .last = 0x303E},    // CJK radicals, CJK symbols and punctuation, U+3000
    {.first = 0x3041, .last = 0x33FF},    // kana, bopomofo, CJK compatibility
    {.first = 0x3400, .last = 0x4DBF},    // CJK extension A
    {.first = 0x4E00, .last = 0x9FFF},    // CJK unified ideographs
    {.first = 0xA000, .last = 0xA4CF},    // Yi
    {.first = 0xAC00, .last = 0xD7A3},    // hangul syllables
    {.first = 0xF900, .last = 0xFAFF},    // CJK compatibility ideographs
    {.first = 0xFE10, .last = 0xFE19},    // vertical forms
    {.first = 0xFE30, .last = 0xFE6F},    // CJK compatibility forms, small forms
    {.first = 0xFF00, .last = 0xFF60},    // full-width forms (： （ ） ～ ...)
    {.first = 0xFFE0, .last = 0xFFE6},    // full-width signs
    {.first = 0x1F300, .last = 0x1F64F},  // pictographs and emoticons
    {.first = 0x1F900, .last = 0x1F9FF},  // supplemental pictographs
    {.first = 0x20000, .last = 0x3FFFD},  // CJK extensions B and later
};

// The East Asian ambiguous characters of the GBK repertoire, block by block.
// The few codes inside a range that are not ambiguous are characters GBK
// lacks, so they never come from the game's own texts.
constexpr CodeRange kAmbiguousRanges[] = {
    {.first = 0x00A1, .last = 0x00FE},  // Latin-1 signs and pinyin vowels: ¤ § ° ± · × ÷ à é
    {.first = 0x0101, .last = 0x016B},  // pinyin vowels with macron and caron: ā ē ě ī ō ū
    {.first = 0x01CE, .last = 0x01DC},  // ǎ ǐ ǒ ǔ ǖ ǘ ǚ ǜ
    {.first = 0x0251, .last = 0x0261},  // ɑ ɡ
    {.first = 0x02C7, .last = 0x02DB},  // ˇ ˉ ˊ ˋ ˙
    {.first = 0x0391, .last = 0x03C9},  // Greek
    {.first = 0x0401, .last = 0x0451},  // Cyrillic
    {.first = 0x2010, .last = 0x203B},  // general punctuation: ‐ – — ‖ ‘ ’ “ ” … ‰ ′ ″ ※
    {.first = 0x2103, .last = 0x2199},  // ℃ № ™, roman numerals, arrows
    {.first = 0x2200, .last = 0x22BF},  // mathematical operators: ∈ ∑ √ ∞ ∩ ≠ ≤ ⊙ ⊥
    {.first = 0x2312, .last = 0x2312},  // ⌒
    {.first = 0x2460, .last = 0x24E9},  // enclosed numbers: ① ⑴ ⒈
    {.first = 0x2500, .last = 0x2573},  // box drawing
    {.first = 0x2580, .last = 0x258F},  // block elements: ▀ ▁..█ ▉..▏
    {.first = 0x2592, .last = 0x2595},  // ▒ ▓ ▔ ▕
    {.first = 0x25A0, .last = 0x25EF},  // geometric shapes: ■ □ ▲ △ ◆ ○ ◎ ● ◢
    {.first = 0x2605, .last = 0x2642},  // ★ ☆ ☉ ♀ ♂
};

// The filler of each box-drawing character U+2500..U+257F, after the stroke
// that reaches its right edge: 'l' light, 'h' heavy, 'd' double, 's' the
// dashed line itself, ' ' no stroke there (a blank).
constexpr std::string_view kBoxFillers =
    "lh  ss  ss  lhlh"   // ─━│┃┄┅┆┇┈┉┊┋┌┍┎┏
    "    lhlh    lhll"   // ┐┑┒┓└┕┖┗┘┙┚┛├┝┞┟
    "lhhh        llhh"   // ┠┡┢┣┤┥┦┧┨┩┪┫┬┭┮┯
    "llhhllhhllhhllhh"   // ┰┱┲┳┴┵┶┷┸┹┺┻┼┽┾┿
    "llllhlhhhlhhss  "   // ╀╁╂╃╄╅╆╇╈╉╊╋╌╍╎╏
    "d dld   dld   dl"   // ═║╒╓╔╕╖╗╘╙╚╛╜╝╞╟
    "d   dlddlddldl  "   // ╠╡╢╣╤╥╦╧╨╩╪╫╬╭╮╯
    "l     l   h h l ";  // ╰╱╲╳╴╵╶╷╸╹╺╻╼╽╾╿
static_assert(kBoxFillers.size() == 0x80);

struct FillerRange {
  char32_t first;
  char32_t last;
  Filler filler;
};

// Characters outside box drawing whose filler is not a blank after them.
// Blocks and ellipses get none: a gauge of one-column blocks keeps its numbers
// in one place. A dash goes on into its second column, as the grid map's
// routes do on either side of it.
constexpr FillerRange kFillerRanges[] = {
    {.first = 0x2014, .last = 0x2015, .filler = Filler::kItself},       // — ―
    {.first = 0x2018, .last = 0x2018, .filler = Filler::kBlankBefore},  // ‘
    {.first = 0x201C, .last = 0x201C, .filler = Filler::kBlankBefore},  // “
    {.first = 0x2025, .last = 0x2026, .filler = Filler::kNone},         // ‥ …
    {.first = 0x2580, .last = 0x2589, .filler = Filler::kNone},         // ▀ ▁..▇ █ ▉
    {.first = 0x2590, .last = 0x2590, .filler = Filler::kBlankBefore},  // ▐
    {.first = 0x2591, .last = 0x2594, .filler = Filler::kItself},       // ░ ▒ ▓ ▔
    {.first = 0x2595, .last = 0x2595, .filler = Filler::kBlankBefore},  // ▕
};

template <typename Range, size_t N>
constexpr const Range* findRange(const Range (&ranges)[N], char32_t c) {
  // The tables are in the order of their codes: past `c`, nothing is left to find.
  for (const Range& range : ranges) {
    if (c < range.first) return nullptr;
    if (c <= range.last) return &range;
  }
  return nullptr;
}

template <typename Range, size_t N>
constexpr bool inCodeOrder(const Range (&ranges)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (ranges[i].first > ranges[i].last || (i > 0 && ranges[i - 1].last >= ranges[i].first)) {
      return false;
    }
  }
  return true;
}
static_assert(inCodeOrder(kWideRanges) && inCodeOrder(kAmbiguousRanges) &&
              inCodeOrder(kFillerRanges));

// The length of the run at the start of `utf8` that goes out as it is on any
// terminal: ASCII and the common Chinese characters (U+4E00 to U+9FFF), most
// of every screen.
size_t plainLength(std::string_view utf8) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  size_t at = 0;
  while (at < utf8.size()) {
    if (byte(at) < 0x80) {
      ++at;
    } else if (byte(at) >= 0xE4 && byte(at) <= 0xE9 && utf8.size() - at >= 3 &&
               (byte(at + 1) & 0xC0) == 0x80 && (byte(at + 2) & 0xC0) == 0x80 &&
               (byte(at) != 0xE4 || byte(at + 1) >= 0xB8)) {
      at += 3;
    } else {
      break;
    }
  }
  return at;
}

constexpr std::string_view lineOf(Filler filler) {
  switch (filler) {
    case Filler::kHeavyLine: return "━";
    case Filler::kDoubleLine: return "═";
    default: return "─";
  }
}
static_assert(lineOf(Filler::kLightLine).size() == 3 && lineOf(Filler::kHeavyLine).size() == 3 &&
              lineOf(Filler::kDoubleLine).size() == 3);

}  // namespace

size_t completeUtf8Length(std::string_view utf8) {
  size_t size = utf8.size();
  for (size_t back = 1; back <= 4 && back <= size; ++back) {
    unsigned char c = static_cast<unsigned char>(utf8[size - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    return utf8Length(c) > back ? size - back : size;
  }
  return size;
}

bool isWide(char32_t c) { return findRange(kWideRanges, c) != nullptr; }

bool isAmbiguous(char32_t c) { return findRange(kAmbiguousRanges, c) != nullptr; }

bool laidOutAlike(char32_t c) {
  // The soft hyphen takes one column on some terminals and none on others.
  return c != 0xAD && (c < 0x100 || isWide(c) || isAmbiguous(c));
}

Filler fillerOf(char32_t c) {
  if (c >= 0x2500 && c <= 0x257F) {
    switch (kBoxFillers[c - 0x2500]) {
      case 'l': return Filler::kLightLine;
      case 'h': return Filler::kHeavyLine;
      case 'd': return Filler::kDoubleLine;
      case 's': return Filler::kItself;
      default: return Filler::kBlankAfter;
    }
  }
  if (const FillerRange* range = findRange(kFillerRanges, c)) return range->filler;
  return Filler::kBlankAfter;
}

TerminalEncoding::TerminalEncoding(Codeset codeset)
    : codeset_(codeset), ambiguousWide_(codeset != Codeset::kUtf8) {
  if (codeset_ == Codeset::kUtf8) return;
  codec_ = openGbkCodec();
  // main tells the player before a terminal is made.
  if (!codec_) throw std::runtime_error("this system has no GBK converter");
}

std::string TerminalEncoding::encode(std::string_view utf8) const {
  std::string out;
  encodeTo(utf8, out);
  return out;
}

void TerminalEncoding::encodeTo(std::string_view utf8, std::string& out) const {
  if (codeset_ == Codeset::kUtf8) return fillTo(utf8, out);
  // A GBK terminal whose characters are drawn by a UTF-8 one (luit in tmux):
  // the same filler, then GBK.
  std::string filled;
  if (!ambiguousWide_) fillTo(utf8, filled);
  out += *codec_->toGbk(ambiguousWide_ ? utf8 : filled, GbkPolicy::kReplacing);
}

void TerminalEncoding::fillTo(std::string_view utf8, std::string& out) const {
  out.reserve(out.size() + utf8.size());
  while (!utf8.empty()) {
    size_t plain = plainLength(utf8);
    out.append(utf8.substr(0, plain));
    utf8.remove_prefix(plain);
    if (utf8.empty()) break;
    std::optional<Utf8Char> c = decodeUtf8(utf8);
    if (!c) {
      out += '?';
      utf8.remove_prefix(1);
      continue;
    }
    // The lines of boxes and gauges repeat one character: it is worked out once.
    std::string_view character = utf8.substr(0, c->length);
    size_t times = 1;
    while (utf8.substr(times * character.size(), character.size()) == character) ++times;
    showCharacter(c->code, character, times, out);
    utf8.remove_prefix(times * character.size());
  }
}

void TerminalEncoding::showCharacter(char32_t code, std::string_view character, size_t times,
                                     std::string& out) const {
  // What GBK lacks shows as "??" on a GBK terminal, two columns already.
  if (isWide(code) || (ambiguousWide_ && isAmbiguous(code)) ||
      (codec_ && !codec_->toGbk(character, GbkPolicy::kStrict))) {
    for (size_t i = 0; i < times; ++i) out += character;
    return;
  }
  // Put together first and appended once: a character and its filler are
  // at most eight bytes.
  char shown[8];
  size_t length = character.size();
  auto put = [&](std::string_view piece) {
    piece.copy(shown + length, piece.size());
    length += piece.size();
  };
  character.copy(shown, character.size());
  switch (Filler filler = fillerOf(code)) {
    case Filler::kBlankAfter: put(" "); break;
    case Filler::kBlankBefore:
      shown[0] = ' ';
      character.copy(shown + 1, character.size());
      ++length;
      break;
    case Filler::kItself: put(character); break;
    case Filler::kNone: break;
    case Filler::kLightLine:
    case Filler::kHeavyLine:
    case Filler::kDoubleLine: put(lineOf(filler)); break;
  }
  for (size_t i = 0; i < times; ++i) out.append(shown, length);
}

std::string TerminalEncoding::decode(std::string_view bytes) const {
  if (codeset_ != Codeset::kUtf8) return *codec_->toUtf8(bytes, GbkPolicy::kReplacing);
  std::string out;
  while (!bytes.empty()) {
    std::optional<Utf8Char> c = decodeUtf8(bytes);
    if (c) out += bytes.substr(0, c->length);
    bytes.remove_prefix(c ? c->length : 1);
  }
  return out;
}

CharacterShape TerminalEncoding::shape(std::string_view character) const {
  std::string shown = encode(character);
  // The GBK console takes as many columns as bytes, "??" for what it lacks
  // included; a GBK terminal drawn by a UTF-8 one counts as that one does.
  if (codeset_ != Codeset::kUtf8) {
    if (ambiguousWide_) {
      bool doubleByte = shown.size() == 2 && static_cast<unsigned char>(shown[0]) >= 0x80;
      return {.columns = static_cast<int>(shown.size()), .oneGlyph = doubleByte};
    }
    shown = decode(shown);
  }
  CharacterShape shape{.columns = 0, .oneGlyph = false};
  for (std::string_view rest = shown; !rest.empty();) {
    std::optional<Utf8Char> c = decodeUtf8(rest);
    char32_t code = c ? c->code : U'?';
    bool wide = isWide(code) || (ambiguousWide_ && isAmbiguous(code));
    // A wide character alone is one glyph; a character and its filler are two.
    shape.oneGlyph = wide && shape.columns == 0 && rest.size() == (c ? c->length : 1);
    shape.columns += wide ? 2 : 1;
    rest.remove_prefix(c ? c->length : 1);
  }
  return shape;
}
