#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/terminal_encoding.h"

// Turns the bytes a terminal sends into the key codes the game reads. Cursor
// and editing keys become two codes, kKeyLead and a letter; a character of
// several bytes is one key press, its first byte. Whoever feeds the bytes also
// says when no byte came for a short while, which is what tells a lone Escape
// from the start of a sequence. What a terminal sends that is no key (a
// sequence no key makes, a title or a status string, a mouse report) is
// dropped whole wherever it comes, and a pause cuts it short: a string that
// never ends holds up no key for longer than that. The terminal's answer to a
// cursor position request is never a key either, and once an answer is owed
// (the request's wait ran out) no pause inside it cuts it short.
class KeyDecoder {
 public:
  // How long the rest of an escape sequence may take to arrive, on any
  // terminal: a slow link's, a console's, the page's.
  static constexpr int kEscapeWaitMs = 100;

  explicit KeyDecoder(Codeset codeset = Codeset::kUtf8) : codeset_(codeset) {}

  void feed(unsigned char byte);
  void feed(std::string_view bytes) {
    for (char c : bytes) feed(static_cast<unsigned char>(c));
  }
  // No byte came within the wait: what was begun is settled as it stands.
  void timeoutElapsed();
  // Bytes are held that a timeout would settle.
  bool waiting() const;
  // The next decoded key.
  std::optional<int> next();
  // The next typed character, for a line: its bytes whole, in the terminal's
  // codeset (or one control code). Cursor and editing keys are passed over.
  std::optional<std::string> nextCharacter();
  // The terminal still owes the answer to a position request.
  void expectPositionReport() { reportOwed_ = true; }
  // The column of the last position report that came (ESC [ row ; column R),
  // taken once.
  std::optional<int> takeReportedColumn() { return std::exchange(reportedColumn_, std::nullopt); }
  // Forgets everything fed and not yet taken.
  void reset();

 private:
  // One key press: its code, and the bytes of the character it was (none
  // for the two codes of a cursor or editing key).
  struct Key {
    int code;
    std::string character;
  };

  // What the bytes fed so far are in the middle of, beyond a sequence or a
  // character being gathered in held_.
  enum class Passing {
    kNothing,
    kString,        // a title, status or program string, up to its end (BEL or ESC \)
    kStringEscape,  // an ESC inside a string: its end, or the start of something new
    kSequence,      // the rest of a sequence too long to be a key, up to its final byte
    kMouseReport,   // the three bytes of a mouse report after ESC [ M
  };

  void startWith(unsigned char byte);
  void continueEscape(unsigned char byte);
  void continuePassing(unsigned char byte);
  void continueCharacter(unsigned char byte);
  void finishSequence();
  void emitCharacter(std::string_view bytes);
  void emitSequenceKey(char code);
  bool holdsStartOfReport() const;

  Codeset codeset_;
  std::string held_;       // an incomplete escape sequence or multi-byte character
  size_t heldLength_ = 0;  // the full length of the multi-byte character begun in held_
  bool reportOwed_ = false;
  std::optional<int> reportedColumn_;
  Passing passing_ = Passing::kNothing;
  size_t passed_ = 0;  // bytes of a mouse report passed over so far
  std::deque<Key> keys_;
};
