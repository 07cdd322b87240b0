#pragma once
// The one test of what the game may hand to the system's browser. The menu's pages are settings
// of the scene, so nothing else may reach the opener: no file, script or mail address, and no
// address that a shell or a launcher could split into further arguments.
#include <string_view>

namespace eng {

// True for http:// or https:// (any case) followed by at least one character, with no spaces
// or control characters anywhere.
bool isWebAddress(std::string_view url);

}  // namespace eng
