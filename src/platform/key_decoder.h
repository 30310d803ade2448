#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal_encoding.h"

// Turns the bytes a terminal sends into the key codes the game reads. Cursor
// and editing keys become two codes, kKeyLead and a letter; a character of
// several bytes is one key press, its first byte. Whoever feeds the bytes also
// says when no byte came for a short while, which is what tells a lone Escape
// from the start of a sequence.
class KeyDecoder {
 public:
  explicit KeyDecoder(Codeset codeset = Codeset::kUtf8) : codeset_(codeset) {}

  void feed(unsigned char byte);
  void feed(std::string_view bytes) {
    for (char c : bytes) feed(static_cast<unsigned char>(c));
  }
  // No byte came within the wait: what was begun is settled as it stands.
  void timeoutElapsed();
  // Bytes are held that may be the start of a longer key.
  bool waiting() const { return !held_.empty(); }
  // The next decoded key.
  std::optional<int> next();
  // Forgets everything fed and not yet taken.
  void reset();

 private:
  void startWith(unsigned char byte);
  void continueEscape(unsigned char byte);
  void continueCharacter(unsigned char byte);
  void finishSequence();
  void emit(int key) { keys_.push_back(key); }

  Codeset codeset_;
  std::string held_;       // an incomplete escape sequence or multi-byte character
  size_t heldLength_ = 0;  // the full length of the multi-byte character begun in held_
  std::deque<int> keys_;
};
