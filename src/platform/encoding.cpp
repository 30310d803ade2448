#include "platform/encoding.h"

#include <langinfo.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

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
// Blocks, ellipses and dashes get none: a gauge of one-column blocks keeps its
// numbers in one place, and the grid map's "—" was drawn one column wide, so
// its lines meet the right border only when it stays so.
constexpr FillerRange kFillerRanges[] = {
    {.first = 0x2014, .last = 0x2015, .filler = Filler::kNone},         // — ―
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
  for (const Range& range : ranges) {
    if (c >= range.first && c <= range.last) return &range;
  }
  return nullptr;
}

// One UTF-8 character at the start of `text`, or nothing when the bytes there
// form none.
struct Utf8Char {
  char32_t code;
  size_t length;
};

inline std::optional<Utf8Char> decodeUtf8(std::string_view text) {
  if (text.empty()) return std::nullopt;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return Utf8Char{lead, 1};
  size_t length = 0;
  char32_t code = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    unsigned char next = byte(i);
    if (next < low || next > high) return std::nullopt;
    low = 0x80;
    high = 0xBF;
    code = (code << 6) | (next & 0x3F);
  }
  return Utf8Char{code, length};
}

constexpr bool wideCode(char32_t c) { return findRange(kWideRanges, c) != nullptr; }

constexpr bool ambiguousCode(char32_t c) { return findRange(kAmbiguousRanges, c) != nullptr; }

constexpr Filler fillerOfCode(char32_t c) {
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

// What a UTF-8 terminal needs to know of one character beyond ASCII, in a
// byte: its filler in the low bits, and whether it is wide or ambiguous.
constexpr unsigned char kFillerBits = 0x07;
constexpr unsigned char kAmbiguousBit = 0x08;
constexpr unsigned char kWideBit = 0x10;
static_assert(static_cast<unsigned char>(Filler::kDoubleLine) <= kFillerBits);

constexpr unsigned char traitsOfCode(char32_t c) {
  if (wideCode(c)) return kWideBit;
  auto filler = static_cast<unsigned char>(fillerOfCode(c));
  return ambiguousCode(c) ? filler | kAmbiguousBit : filler;
}

// The traits of every character below U+10000, worked out by the compiler
// from the same tables, range by range, with the same precedence as
// traitsOfCode: a screen then costs one look-up per character.
constexpr size_t kCodes = 0x10000;

template <size_t N>
constexpr void paint(std::array<unsigned char, kCodes>& traits, const CodeRange (&ranges)[N],
                     unsigned char bits, bool replace) {
  for (const CodeRange& range : ranges) {
    for (char32_t c = range.first; c <= range.last && c < kCodes; ++c) {
      traits[c] = replace ? bits : static_cast<unsigned char>(traits[c] | bits);
    }
  }
}

constexpr std::array<unsigned char, kCodes> allTraits() {
  std::array<unsigned char, kCodes> traits{};  // kBlankAfter, neither wide nor ambiguous
  static_assert(static_cast<unsigned char>(Filler::kBlankAfter) == 0);
  for (char32_t c = 0x2500; c <= 0x257F; ++c) {
    traits[c] = static_cast<unsigned char>(fillerOfCode(c));
  }
  for (const FillerRange& range : kFillerRanges) {
    for (char32_t c = range.first; c <= range.last; ++c) {
      traits[c] = static_cast<unsigned char>(range.filler);
    }
  }
  paint(traits, kAmbiguousRanges, kAmbiguousBit, false);
  paint(traits, kWideRanges, kWideBit, true);
  return traits;
}

constexpr std::array<unsigned char, kCodes> kAllTraits = allTraits();

// The characters come in blocks of 256, most of them alike throughout (all
// CJK, all plain): those share one row of traits for each kind, and each of
// the few mixed blocks has a row of its own. (Kept to a few passes over the
// codes, so that every compiler's limit on work at compile time is met.)
constexpr size_t kBlockSize = 256;
constexpr size_t kBlocks = kCodes / kBlockSize;
using TraitsRow = std::array<unsigned char, kBlockSize>;
constexpr int kMixed = -1;

// Each block's traits when it is alike throughout, otherwise kMixed.
constexpr std::array<int, kBlocks> blockTraits() {
  std::array<int, kBlocks> traits{};
  for (size_t block = 0; block < kBlocks; ++block) {
    unsigned char first = kAllTraits[block * kBlockSize];
    traits[block] = first;
    for (size_t i = 1; i < kBlockSize; ++i) {
      if (kAllTraits[block * kBlockSize + i] != first) {
        traits[block] = kMixed;
        break;
      }
    }
  }
  return traits;
}

constexpr std::array<int, kBlocks> kBlockTraits = blockTraits();

// Whether no block before `block` gets the same row.
constexpr bool firstOfItsRow(size_t block) {
  if (kBlockTraits[block] == kMixed) return true;
  for (size_t earlier = 0; earlier < block; ++earlier) {
    if (kBlockTraits[earlier] == kBlockTraits[block]) return false;
  }
  return true;
}

constexpr size_t distinctRows() {
  size_t count = 0;
  for (size_t block = 0; block < kBlocks; ++block) count += firstOfItsRow(block) ? 1 : 0;
  return count;
}

struct TraitsTable {
  std::array<unsigned char, kBlocks> rowOfBlock;
  std::array<TraitsRow, distinctRows()> rows;
};

constexpr TraitsTable traitsTable() {
  TraitsTable table{};
  size_t count = 0;
  for (size_t block = 0; block < kBlocks; ++block) {
    if (firstOfItsRow(block)) {
      for (size_t i = 0; i < kBlockSize; ++i) {
        table.rows[count][i] = kAllTraits[block * kBlockSize + i];
      }
      table.rowOfBlock[block] = static_cast<unsigned char>(count++);
      continue;
    }
    size_t earlier = 0;
    while (kBlockTraits[earlier] != kBlockTraits[block]) ++earlier;
    table.rowOfBlock[block] = table.rowOfBlock[earlier];
  }
  return table;
}

constexpr TraitsTable kTraits = traitsTable();
static_assert(kTraits.rows.size() <= 256);

unsigned char traitsOf(char32_t c) {
  if (c < 0x10000) return kTraits.rows[kTraits.rowOfBlock[c / kBlockSize]][c % kBlockSize];
  return traitsOfCode(c);
}

// The bytes of a text are looked at 32 at a time. Most of them go out as
// they are: ASCII, and whole characters that every terminal draws two columns
// wide among the commonest Chinese ones (U+4000 to U+9FFF but U+4DC0 to
// U+4DFF, and U+FF00 to U+FF3F). The others are shown one by one.
constexpr size_t kBlock = 32;

// Bit i of each mask stands for byte i of a window of 32 bytes.
struct WindowMasks {
  // Bytes that do not go out as they are: the lead of a character that is not
  // plain, or a byte that breaks a plain one, where a byte is missing after
  // a lead or a continuation byte stands without one.
  uint32_t bad;
  // The leads of plain characters.
  uint32_t lead;
};

// The masks of the 32 bytes at `window`; the bytes before `first` are not
// the text's (or were shown already) and count as nothing.
inline WindowMasks masksOf(const char* window, unsigned first) {
  uint32_t mine = ~uint32_t{0} << first;
#if defined(__SSE2__)
  __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window));
  __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + 16));
  auto bitsOf = [](__m128i lowLanes, __m128i highLanes) {
    return static_cast<uint32_t>(_mm_movemask_epi8(lowLanes)) |
           static_cast<uint32_t>(_mm_movemask_epi8(highLanes)) << 16;
  };
  uint32_t notAscii = bitsOf(low, high) & mine;
  if (notAscii == 0) return {.bad = 0, .lead = 0};
  auto equal = [&](unsigned char byte) {
    __m128i wanted = _mm_set1_epi8(static_cast<char>(byte));
    return bitsOf(_mm_cmpeq_epi8(low, wanted), _mm_cmpeq_epi8(high, wanted));
  };
  // As signed numbers, continuation bytes (0x80 to 0xBF) are those below
  // -64, and the leads 0xE4 to 0xE9 those from -28 to -23.
  __m128i belowContinuationEnd = _mm_set1_epi8(-64);
  uint32_t continuation = bitsOf(_mm_cmplt_epi8(low, belowContinuationEnd),
                                 _mm_cmplt_epi8(high, belowContinuationEnd)) &
                          mine;
  __m128i afterE3 = _mm_set1_epi8(static_cast<char>(0xE3));
  __m128i beforeEA = _mm_set1_epi8(static_cast<char>(0xEA));
  uint32_t leadE4toE9 =
      bitsOf(_mm_and_si128(_mm_cmpgt_epi8(low, afterE3), _mm_cmplt_epi8(low, beforeEA)),
             _mm_and_si128(_mm_cmpgt_epi8(high, afterE3), _mm_cmplt_epi8(high, beforeEA))) &
      mine;
  uint32_t leadEF = equal(0xEF) & mine;
  uint32_t lead = leadE4toE9 | leadEF;
  // Each lead needs two continuation bytes after it; any other byte beyond
  // ASCII starts a character that is not plain.
  uint32_t bad = (notAscii & ~(lead | continuation)) | (continuation ^ ((lead << 1) | (lead << 2)));
  bad |= leadE4toE9 & equal(0xE4) & (equal(0xB7) >> 1);  // U+4DC0 to U+4DFF
  bad |= leadEF & ~(equal(0xBC) >> 1);                   // all but U+FF00 to U+FF3F
  return {.bad = bad, .lead = lead & ~bad};
#else
  // Without vector instructions every byte beyond ASCII is shown one by one.
  uint32_t notAscii = 0;
  for (unsigned i = 0; i < kBlock; ++i) {
    if (static_cast<unsigned char>(window[i]) >= 0x80) notAscii |= uint32_t{1} << i;
  }
  return {.bad = notAscii & mine, .lead = 0};
#endif
}

// Where the first character from `pos` on starts that does not go out as it
// is, or `kBlock` when there is none.
inline unsigned nextStop(WindowMasks masks, unsigned pos) {
  uint32_t ahead = masks.bad & (~uint32_t{0} << pos);
  if (ahead == 0) return kBlock;
  auto stop = static_cast<unsigned>(std::countr_zero(ahead));
  // A byte that breaks a plain character: back to that character's lead.
  if (stop >= pos + 1 && ((masks.lead >> (stop - 1)) & 1) != 0) return stop - 1;
  if (stop >= pos + 2 && ((masks.lead >> (stop - 2)) & 1) != 0) return stop - 2;
  return stop;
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

std::string upperAlnum(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c >= 'a' && c <= 'z') out += static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out += c;
  }
  return out;
}

// Runs iconv over all of `in` and appends the result to `out`. A sequence it
// cannot convert is skipped (its length given by `skip`) and replaced by
// `replacement`.
template <typename Skip>
void convertTo(iconv_t converter, std::string_view in, std::string_view replacement, Skip skip,
               std::string& out) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  size_t written = out.size();
  out.resize(written + in.size() * 2 + 16);
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  while (inLeft > 0) {
    char* outPtr = out.data() + written;
    size_t outLeft = out.size() - written;
    size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    written = out.size() - outLeft;
    if (result != static_cast<size_t>(-1)) break;
    if (errno != E2BIG) {
      // EILSEQ or EINVAL: bytes that do not convert
      size_t length = std::min(inLeft, skip(std::string_view(inPtr, inLeft)));
      inPtr += length;
      inLeft -= length;
      out.resize(written);
      out += replacement;
      written = out.size();
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(written + inLeft * 2 + 16);
  }
  out.resize(written);
}

}  // namespace

Codeset codesetNamed(std::string_view name) {
  std::string normal = upperAlnum(name);
  if (normal == "GB18030") return Codeset::kGb18030;
  if (normal == "GBK" || normal == "CP936" || normal == "GB2312" || normal == "EUCCN") {
    return Codeset::kGbk;
  }
  return Codeset::kUtf8;
}

std::string localeCodesetName() {
  std::setlocale(LC_ALL, "");
  std::string name = nl_langinfo(CODESET);
  std::setlocale(LC_ALL, "C");
  return name;
}

Codeset playerCodeset(const char* lcAll, const char* lcCtype, const char* lang) {
  // The variable that names the locale of the character set, as setlocale
  // picks it.
  std::string_view name;
  for (const char* value : {lcAll, lcCtype, lang}) {
    if (value != nullptr && value[0] != '\0') {
      name = value;
      break;
    }
  }
  if (name.empty() || name == "C" || name == "POSIX") return Codeset::kUtf8;
  size_t dot = name.find('.');
  if (dot != std::string_view::npos) {
    std::string_view codeset = name.substr(dot + 1);
    codeset = codeset.substr(0, codeset.find('@'));
    // Whether that locale loads or not, it is UTF-8 or "C": the game speaks UTF-8.
    if (upperAlnum(codeset) == "UTF8") return Codeset::kUtf8;
  }
  return codesetNamed(localeCodesetName());
}

size_t completeUtf8Length(std::string_view utf8) {
  size_t size = utf8.size();
  for (size_t back = 1; back <= 4 && back <= size; ++back) {
    unsigned char c = static_cast<unsigned char>(utf8[size - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    size_t expected = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return expected > back ? size - back : size;
  }
  return size;
}

bool isWide(char32_t c) { return wideCode(c); }

bool isAmbiguous(char32_t c) { return ambiguousCode(c); }

Filler fillerOf(char32_t c) { return fillerOfCode(c); }

TerminalEncoding::TerminalEncoding(Codeset codeset)
    : codeset_(codeset), toTerminal_(kNoConverter), fromTerminal_(kNoConverter) {
  if (codeset_ == Codeset::kUtf8) return;
  toTerminal_ = iconv_open("GBK", "UTF-8");
  fromTerminal_ = iconv_open("UTF-8", codeset_ == Codeset::kGb18030 ? "GB18030" : "GBK");
  if (toTerminal_ == kNoConverter || fromTerminal_ == kNoConverter) {
    // A system without the GBK converters: UTF-8 is the best that is left.
    if (toTerminal_ != kNoConverter) iconv_close(toTerminal_);
    if (fromTerminal_ != kNoConverter) iconv_close(fromTerminal_);
    toTerminal_ = fromTerminal_ = kNoConverter;
    codeset_ = Codeset::kUtf8;
  }
}

TerminalEncoding::~TerminalEncoding() {
  if (toTerminal_ != kNoConverter) iconv_close(toTerminal_);
  if (fromTerminal_ != kNoConverter) iconv_close(fromTerminal_);
}

// No character grows past twice its bytes (three bytes and a three-byte
// line), so the output is written straight into room made once, with a block
// to spare for stores of a fixed size.
size_t TerminalEncoding::utf8RoomFor(size_t bytes) { return 2 * bytes + kBlock; }

std::string TerminalEncoding::encode(std::string_view utf8) {
  std::string out;
  encodeTo(utf8, out);
  return out;
}

void TerminalEncoding::encodeTo(std::string_view utf8, std::string& out) {
  if (codeset_ == Codeset::kUtf8) return encodeUtf8To(utf8, out);
  convertTo(
      toTerminal_, utf8, "??",
      [](std::string_view rest) {
        std::optional<Utf8Char> c = decodeUtf8(rest);
        return c ? c->length : 1;
      },
      out);
}

void TerminalEncoding::setAmbiguousWide(bool wide) {
  if (wide != ambiguousWide_) remembered_.clear();
  ambiguousWide_ = wide;
}

size_t TerminalEncoding::pairOf(std::string_view utf8) {
  auto word = [&](size_t at) {
    uint64_t value = 0;
    std::memcpy(&value, utf8.data() + at, sizeof value);
    return value;
  };
  size_t size = utf8.size();
  uint64_t mixed = size;
  for (uint64_t part : {word(0), word(8), word(size - 16), word(size - 8)}) {
    mixed = (mixed ^ part) * 0x9E3779B97F4A7C15u;
    mixed ^= mixed >> 29;
  }
  return static_cast<size_t>(mixed % kRememberedPairs);
}

size_t TerminalEncoding::encodeInto(std::string_view utf8, std::string& buffer, size_t used) {
  if (utf8.size() < kRememberedFrom) return encodeAnewInto(utf8, buffer, used);
  static_assert(kRememberedFrom >= 16, "pairOf reads 16 bytes at either end");
  if (remembered_.empty()) remembered_.resize(2 * kRememberedPairs);
  Remembered* pair = &remembered_[2 * pairOf(utf8)];
  ++uses_;
  for (Remembered* remembered : {pair, pair + 1}) {
    if (remembered->text != utf8) continue;
    remembered->lastUse = uses_;
    size_t end = used + remembered->encoded.size();
    if (buffer.size() < end) buffer.resize(std::max(end, 2 * buffer.size()));
    std::memcpy(buffer.data() + used, remembered->encoded.data(), remembered->encoded.size());
    return end;
  }
  size_t end = encodeAnewInto(utf8, buffer, used);
  Remembered& older = pair[0].lastUse <= pair[1].lastUse ? pair[0] : pair[1];
  older.text.assign(utf8);
  older.encoded.assign(buffer, used, end - used);
  older.lastUse = uses_;
  return end;
}

size_t TerminalEncoding::encodeAnewInto(std::string_view utf8, std::string& buffer, size_t used) {
  if (codeset_ != Codeset::kUtf8) {
    buffer.resize(used);
    encodeTo(utf8, buffer);
    return buffer.size();
  }
  // The buffer only grows: room made once is written over again and again
  // without being cleared first.
  size_t room = used + utf8RoomFor(utf8.size());
  if (buffer.size() < room) buffer.resize(std::max(room, 2 * buffer.size()));
  return static_cast<size_t>(encodeUtf8Into(utf8, buffer.data() + used) - buffer.data());
}

void TerminalEncoding::encodeUtf8To(std::string_view utf8, std::string& out) const {
  size_t start = out.size();
  out.resize(start + utf8RoomFor(utf8.size()));
  out.resize(static_cast<size_t>(encodeUtf8Into(utf8, out.data() + start) - out.data()));
}

char* TerminalEncoding::encodeUtf8Into(std::string_view utf8, char* to) const {
  const char* from = utf8.data();
  const char* const end = from + utf8.size();
  // Whole windows of 32 bytes at `from`, copied as they are before they are
  // looked at: mostly all of it goes out so.
  while (end - from >= static_cast<std::ptrdiff_t>(kBlock)) {
    WindowMasks masks = masksOf(from, 0);
    std::memcpy(to, from, kBlock);
    uint32_t cut = masks.lead & 0xC0000000u;  // plain characters the window cuts off
    if ((masks.bad | cut) == 0) {
      from += kBlock;
      to += kBlock;
      continue;
    }
    unsigned stop = nextStop(masks, 0);
    if (cut != 0) stop = std::min(stop, static_cast<unsigned>(std::countr_zero(cut)));
    from += stop;
    to += stop;
    // A plain character cut off by the window starts the next one.
    if (stop < kBlock && ((cut >> stop) & 1) == 0) showCharacter(from, end, to);
  }
  // The last bytes: in the 32 that end with them, or for a short text
  // padded with NULs, after which a character cut short has no
  // continuation byte.
  while (from < end) {
    auto left = static_cast<unsigned>(end - from);
    char padded[kBlock];
    const char* window = end - kBlock;
    unsigned first = kBlock - left;
    if (utf8.size() < kBlock) {
      std::memset(padded, 0, kBlock);
      std::memcpy(padded, from, left);
      window = padded;
      first = 0;
    }
    WindowMasks masks = masksOf(window, first);
    uint32_t cut = masks.lead & 0xC0000000u;  // cut short by the end of the text
    masks.bad |= cut;
    masks.lead &= ~cut;
    unsigned stop = std::min(nextStop(masks, first) - first, left);
    std::memcpy(to, from, stop);
    from += stop;
    to += stop;
    if (stop < left) showCharacter(from, end, to);
  }
  return to;
}

void TerminalEncoding::showCharacter(const char*& from, const char* end, char*& to) const {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(from[i]); };
  // Boxes, blocks and punctuation, the characters met here nearly always,
  // are three bytes long: those are taken apart on the spot.
  char32_t code = 0;
  size_t length = 0;
  if (end - from >= 3 && (byte(0) & 0xF0) == 0xE0 && (byte(1) & 0xC0) == 0x80 &&
      (byte(2) & 0xC0) == 0x80) {
    code = (char32_t{byte(0) & 0x0Fu} << 12) | (char32_t{byte(1) & 0x3Fu} << 6) | (byte(2) & 0x3Fu);
    // not written longer than needed, and no surrogate
    if (code >= 0x800 && (code < 0xD800 || code > 0xDFFF)) length = 3;
  }
  if (length == 0) {
    std::optional<Utf8Char> c = decodeUtf8(std::string_view(from, static_cast<size_t>(end - from)));
    if (!c) {
      *to++ = '?';
      ++from;
      return;
    }
    code = c->code;
    length = c->length;
  }
  // What the character becomes is put together here first: a character is
  // two to four bytes and its filler at most one more character, and copies
  // of a fixed size are a few moves where a copy of any size is a call.
  char character[4] = {};
  for (size_t i = 0; i < length; ++i) character[i] = from[i];
  from += length;
  char shown[16] = {};
  size_t shownLength = length;
  unsigned char traits = traitsOf(code);
  bool asItIs = (traits & kWideBit) != 0 || (ambiguousWide_ && (traits & kAmbiguousBit) != 0);
  switch (auto filler = asItIs ? Filler::kNone : static_cast<Filler>(traits & kFillerBits)) {
    case Filler::kBlankBefore:
      shown[0] = ' ';
      std::memcpy(shown + 1, character, 4);
      ++shownLength;
      break;
    case Filler::kItself:
      std::memcpy(shown, character, 4);
      std::memcpy(shown + length, character, 4);
      shownLength *= 2;
      break;
    case Filler::kNone: std::memcpy(shown, character, 4); break;
    case Filler::kLightLine:
    case Filler::kHeavyLine:
    case Filler::kDoubleLine:
      std::memcpy(shown, character, 4);
      std::memcpy(shown + length, lineOf(filler).data(), 3);
      shownLength += 3;
      break;
    case Filler::kBlankAfter:
      std::memcpy(shown, character, 4);
      shown[shownLength++] = ' ';
      break;
  }
  std::memcpy(to, shown, sizeof shown);
  to += shownLength;
  // The lines of boxes and gauges repeat one character: the same bytes again.
  if (length == 3) {
    while (end - from >= 3 && from[0] == character[0] && from[1] == character[1] &&
           from[2] == character[2]) {
      std::memcpy(to, shown, sizeof shown);
      to += shownLength;
      from += 3;
    }
  }
}

std::string TerminalEncoding::decode(std::string_view bytes) {
  std::string out;
  if (codeset_ != Codeset::kUtf8) {
    convertTo(
        fromTerminal_, bytes, "", [](auto) { return size_t{1}; }, out);
    return out;
  }
  size_t pos = 0;
  while (pos < bytes.size()) {
    std::optional<Utf8Char> c = decodeUtf8(bytes.substr(pos));
    size_t length = c ? c->length : 1;
    if (c) out += bytes.substr(pos, length);
    pos += length;
  }
  return out;
}
