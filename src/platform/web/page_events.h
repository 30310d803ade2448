#pragma once

#include <string_view>

#include "console/event_sink.h"

// The page's log region: each event of the game handed to the page the
// moment it happens, where a screen reader announces it.
class PageEvents : public EventSink {
 public:
  void event(std::string_view line) override;
};
