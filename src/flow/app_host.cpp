#include "flow/app_host.h"

#include <cctype>

namespace game {

bool isWebAddress(const std::string& url) {
    auto hasScheme = [&](std::string_view scheme) {
        // The scheme alone names no page.
        if (url.size() <= scheme.size()) return false;
        // Only the address is lowered, so `scheme` must be given in lower case.
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!hasScheme("http://") && !hasScheme("https://")) return false;
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;
    return true;
}

}  // namespace game
