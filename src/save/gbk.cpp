#include "save/gbk.h"

#include <iconv.h>

#include <cerrno>

namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  std::optional<std::string> convert(std::string_view text) {
    std::string out;
    // Either way a character at most doubles in bytes; the loop still copes
    // with a guess that is too small.
    out.resize(text.size() * 2 + 16);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    size_t written = 0;
    bool flushing = false;
    while (true) {
      char* outPtr = out.data() + written;
      size_t outLeft = out.size() - written;
      // Once the input is used up, a null input flushes any shift state.
      size_t rc = flushing ? iconv(cd_, nullptr, nullptr, &outPtr, &outLeft)
                           : iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
      written = out.size() - outLeft;
      if (rc == static_cast<size_t>(-1)) {
        if (errno != E2BIG) return std::nullopt;  // EILSEQ, or a character cut off at the end
        out.resize(out.size() * 2);
      } else if (flushing) {
        break;
      } else {
        flushing = true;
      }
    }
    out.resize(written);
    return out;
  }

 private:
  iconv_t cd_;
};

std::optional<std::string> convert(const char* to, const char* from, std::string_view text) {
  Converter converter(to, from);
  if (!converter.valid()) return std::nullopt;
  return converter.convert(text);
}

}  // namespace

std::optional<std::string> utf8ToGbk(std::string_view utf8) {
  return convert("GBK", "UTF-8", utf8);
}

std::optional<std::string> gbkToUtf8(std::string_view gbk) { return convert("UTF-8", "GBK", gbk); }
