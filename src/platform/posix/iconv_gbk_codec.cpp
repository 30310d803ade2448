// The GBK codec over the C library's iconv.
#include <iconv.h>

#include <cerrno>
#include <memory>

#include "text/gbk_agreement.h"
#include "text/gbk_codec.h"
#include "text/utf8.h"

namespace {

// One iconv conversion, open for as long as the object lives.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (valid()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts `in` onto the end of `out` as far as it goes; gives what is left
  // of `in` from the first bytes that do not convert (empty when all did).
  // GBK and UTF-8 have no shift states, so nothing is left to flush.
  std::string_view convert(std::string_view in, std::string& out) const {
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    size_t written = out.size();
    while (inLeft > 0) {
      // Either way a character at most doubles in bytes; a guess that is too
      // small only takes another turn.
      out.resize(written + inLeft * 2 + 16);
      char* outPtr = out.data() + written;
      size_t outLeft = out.size() - written;
      size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      written = out.size() - outLeft;
      if (result == static_cast<size_t>(-1) && errno != E2BIG) break;  // EILSEQ or EINVAL
    }
    out.resize(written);
    return in.substr(in.size() - inLeft);
  }

 private:
  iconv_t cd_;
};

class IconvGbkCodec : public GbkCodec {
 public:
  bool valid() const { return toGbk_.valid() && toUtf8_.valid(); }

  std::optional<std::string> toGbk(std::string_view utf8, GbkPolicy policy) const override {
    std::string out;
    while (!(utf8 = toGbk_.convert(utf8, out)).empty()) {
      if (policy == GbkPolicy::kStrict) return std::nullopt;
      std::optional<Utf8Char> c = decodeUtf8(utf8);
      if (c) out += "??";  // a character GBK lacks; bytes that form none are dropped
      utf8.remove_prefix(c ? c->length : 1);
    }
    return out;
  }

  std::optional<std::string> toUtf8(std::string_view gbk, GbkPolicy policy) const override {
    std::string out;
    while (!(gbk = toUtf8_.convert(gbk, out)).empty()) {
      if (policy == GbkPolicy::kStrict) return std::nullopt;
      gbk.remove_prefix(startsFourByteCharacter(gbk) ? 4 : 1);
    }
    return out;
  }

 private:
  Iconv toGbk_{"GBK", "UTF-8"};
  Iconv toUtf8_{"UTF-8", "GBK"};
};

}  // namespace

std::unique_ptr<GbkCodec> openGbkCodec() {
  auto codec = std::make_unique<IconvGbkCodec>();
  if (!codec->valid()) return nullptr;
  return codec;
}
