/*
 * Judges an address by its prefix and its bytes alone, without parsing host or path.
 */
#include "engine/core/web_address.h"

#include <cctype>

namespace eng {

bool isWebAddress(std::string_view url) {
    auto hasScheme = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;  // the scheme alone names no page
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!hasScheme("http://") && !hasScheme("https://")) return false;
    // Unsigned, so UTF-8 bytes from 0x80 up compare high and pass.
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;
    return true;
}

}  // namespace eng
