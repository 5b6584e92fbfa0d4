#pragma once
// A whole frequency pasted into one of the page's three fields ("145,6125", "145.6125 MHz"):
// it goes into all three, split as the window and the command line split it, with the window's
// German reasons why the fields cannot hold it.

#include <cstdint>
#include <string>
#include <string_view>

namespace webcore {

// {"paste":false} for a text that is no whole frequency (the field takes it as typed);
// {"paste":true,"ok":true,"mhz":…,"khz":…,"hz":…} or {"paste":true,"ok":false,"error":…}.
std::string pasteJson(std::string_view pasted, std::int32_t modus);

} // namespace webcore
