/*
 * Turns a settings map into text and back. encode() writes a header, one line per entry with a
 * type letter, a quoted key and a value, and an end line holding the entry count and a CRC-32 of
 * everything before it. decode() is strict: header, end line and checksum must hold before a
 * single entry is parsed, and a failure leaves the map empty and a message in error. Both sides
 * follow the same quoting rules, and entryLineSize() reuses the writing helpers to tell a line's
 * length without building the text.
 */
#include "engine/store/settings_format.h"

#include <array>
#include <charconv>
#include <system_error>
#include <type_traits>

namespace eng::settings_format {
namespace {

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        // One step of the reflected CRC-32 division per bit. For i = 128 seven shifts bring c to 1
        // and the eighth step gives 0xEDB88320, which becomes table[128].
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = makeCrcTable();

constexpr char kHexDigits[] = "0123456789abcdef";

// Length of the valid UTF-8 sequence starting at s[i], or 0 if none starts there. Rejects
// overlong forms, surrogates and code points above U+10FFFF.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return 1;
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        // The second byte settles the special cases: after 0xE0 anything below 0xA0 would be
        // overlong, and after 0xED anything above 0x9F would be a surrogate.
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        // In the same way 0xF0 needs at least 0x90 to reach U+10000, and 0xF4 ends at 0x8F, the
        // block of U+10FFFF.
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if (b1 < lo || b1 > hi) return 0;
    for (std::size_t k = 2; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (b < 0x80 || b > 0xBF) return 0;
    }
    return len;
}

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Calls `emit(piece)` for each output piece of the quoted form of `raw` (quotes excluded).
// Valid UTF-8 passes through untouched so the file stays readable; quotes, backslashes,
// control bytes and stray bytes that are not UTF-8 become escapes.
template <typename Emit>
void escapeInto(std::string_view raw, Emit&& emit) {
    std::size_t i = 0;
    while (i < raw.size()) {
        const auto c = static_cast<unsigned char>(raw[i]);
        switch (c) {
            case '"': emit("\\\""); ++i; continue;
            case '\\': emit("\\\\"); ++i; continue;
            case '\n': emit("\\n"); ++i; continue;
            case '\r': emit("\\r"); ++i; continue;
            case '\t': emit("\\t"); ++i; continue;
            default: break;
        }
        // A control byte is valid one-byte UTF-8, so its length is forced to 0 to send it to the
        // escape branch.
        const std::size_t len = isControl(c) ? 0 : utf8SequenceLength(raw, i);
        if (len == 0) {
            // 0x1B becomes \x1b: the high four bits give 1, the low four b. The array has no
            // terminating zero and dies with this block, so emit() gets an explicit length and
            // must use the piece at once.
            const char esc[4] = {'\\', 'x', kHexDigits[c >> 4], kHexDigits[c & 0xF]};
            emit(std::string_view(esc, 4));
            ++i;
        } else {
            emit(raw.substr(i, len));
            i += len;
        }
    }
}

std::size_t quotedSize(std::string_view raw) {
    // Starts at 2 for the quotes. The raw text a"b counts 2 + 1 + 2 + 1 = 6, since the inner quote
    // takes a backslash.
    std::size_t n = 2;
    escapeInto(raw, [&n](std::string_view piece) { n += piece.size(); });
    return n;
}

void appendQuoted(std::string& out, std::string_view raw) {
    out += '"';
    escapeInto(raw, [&out](std::string_view piece) { out += piece; });
    out += '"';
}

// Shortest text that reads back to exactly the same value.
std::string formatNumber(const SettingValue& value) {
    // Takes an int or a float only; for a string std::get<float> would throw. to_chars ignores the
    // locale, so the decimal point is the same on every machine.
    char buf[64];
    std::to_chars_result r{};
    if (const int* i = std::get_if<int>(&value)) {
        r = std::to_chars(buf, buf + sizeof buf, *i);
    } else {
        r = std::to_chars(buf, buf + sizeof buf, std::get<float>(value));
    }
    return std::string(buf, r.ptr);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted token at line[pos] and advances pos past the closing quote.
bool parseQuoted(std::string_view line, std::size_t& pos, std::string& out, std::string& error) {
    // On failure pos and out are left part-way, so callers must give up on the line.
    out.clear();
    if (pos >= line.size() || line[pos] != '"') {
        error = "expected '\"'";
        return false;
    }
    ++pos;
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c == '\\') {
            // A backslash as the last character leaves the loop and is reported as unterminated
            // quotes.
            if (pos + 1 >= line.size()) break;
            const char e = line[pos + 1];
            pos += 2;
            switch (e) {
                case '"': out += '"'; continue;
                case '\\': out += '\\'; continue;
                case 'n': out += '\n'; continue;
                case 'r': out += '\r'; continue;
                case 't': out += '\t'; continue;
                case 'x': {
                    const int hi = pos < line.size() ? hexValue(line[pos]) : -1;
                    const int lo = pos + 1 < line.size() ? hexValue(line[pos + 1]) : -1;
                    if (hi < 0 || lo < 0) {
                        error = "bad \\x escape";
                        return false;
                    }
                    // An escape can yield any byte, including one that is not UTF-8; that is how
                    // stray bytes written by escapeInto() survive in string values.
                    out += static_cast<char>(hi * 16 + lo);
                    pos += 2;
                    continue;
                }
                default:
                    error = std::string("unknown escape '\\") + e + "'";
                    return false;
            }
        }
        if (isControl(static_cast<unsigned char>(c))) {
            error = "raw control character inside quotes";
            return false;
        }
        const std::size_t len = utf8SequenceLength(line, pos);
        if (len == 0) {
            error = "invalid UTF-8 inside quotes";
            return false;
        }
        out.append(line.substr(pos, len));
        pos += len;
    }
    error = "unterminated quotes";
    return false;
}

template <typename T>
bool parseNumber(std::string_view token, T& out) {
    if (token.empty()) return false;
    const char* end = token.data() + token.size();
    std::from_chars_result r{};
    if constexpr (std::is_same_v<T, float>) {
        r = std::from_chars(token.data(), end, out, std::chars_format::general);
    } else {
        r = std::from_chars(token.data(), end, out);
    }
    // The whole token must be used up: 12x fails, and so does a number too large for the type.
    // from_chars skips no blanks, so a second space before the number fails too.
    return r.ec == std::errc() && r.ptr == end;
}

bool parseEntry(std::string_view line, SettingsMap& out, std::string& error) {
    if (line.size() < 2 || line[1] != ' ') {
        error = "expected '<type> \"<key>\" <value>'";
        return false;
    }
    const char type = line[0];
    if (type != 'i' && type != 'f' && type != 's') {
        error = std::string("unknown type '") + type + "'";
        return false;
    }
    std::size_t pos = 2;
    std::string key;
    if (!parseQuoted(line, pos, key, error)) {
        error = "key: " + error;
        return false;
    }
    if (key.empty() || key.size() > kMaxKeyBytes) {
        error = "key length " + std::to_string(key.size()) + " is outside 1.." +
                std::to_string(kMaxKeyBytes);
        return false;
    }
    // parseQuoted() checks only the raw text, and \x escapes can still put invalid bytes into the
    // key. String values get no such check.
    if (!isValidUtf8(key)) {
        error = "key is not valid UTF-8";
        return false;
    }
    if (pos >= line.size() || line[pos] != ' ') {
        error = "expected a space after the key";
        return false;
    }
    ++pos;
    SettingValue value;
    if (type == 's') {
        std::string s;
        if (!parseQuoted(line, pos, s, error)) {
            error = "value: " + error;
            return false;
        }
        if (pos != line.size()) {
            error = "trailing text after the value";
            return false;
        }
        if (s.size() > kMaxStringBytes) {
            error = "string of " + std::to_string(s.size()) + " bytes is over the limit";
            return false;
        }
        value = std::move(s);
    } else if (type == 'i') {
        int v = 0;
        if (!parseNumber(line.substr(pos), v)) {
            error = "bad integer";
            return false;
        }
        value = v;
    } else {
        float v = 0.0f;
        if (!parseNumber(line.substr(pos), v)) {
            error = "bad float";
            return false;
        }
        value = v;
    }
    if (!out.emplace(std::move(key), std::move(value)).second) {
        error = "duplicate key";
        return false;
    }
    return true;
}

}  // namespace

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc) {
    // Inverting on entry and exit cancels out between calls, so a checksum can be built in pieces:
    // crc32(b, crc32(a)) equals that of a followed by b.
    crc = ~crc;
    for (const char ch : bytes) {
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    }
    return ~crc;
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t len = utf8SequenceLength(bytes, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

bool isValidKey(std::string_view key) {
    return !key.empty() && key.size() <= kMaxKeyBytes && isValidUtf8(key);
}

// Has to follow encode() exactly, so a change to the line layout belongs in both. The key volume
// with the integer 5 gives 2 + 8 + 1 + 1 + 1 = 13 bytes.
std::size_t entryLineSize(std::string_view key, const SettingValue& value) {
    // "<t> " + quoted key + " " + value + "\n"
    std::size_t n = 2 + quotedSize(key) + 1 + 1;
    if (const auto* s = std::get_if<std::string>(&value)) {
        n += quotedSize(*s);
    } else {
        n += formatNumber(value).size();
    }
    return n;
}

std::string encode(const SettingsMap& values) {
    std::string out(kHeader);
    for (const auto& [key, value] : values) {
        // The letter follows the position in the variant: int first, float second, string third.
        // Reordering SettingValue would write letters that do not fit the values.
        out += value.index() == 0 ? 'i' : value.index() == 1 ? 'f' : 's';
        out += ' ';
        appendQuoted(out, key);
        out += ' ';
        if (const auto* s = std::get_if<std::string>(&value)) {
            appendQuoted(out, *s);
        } else {
            out += formatNumber(value);
        }
        out += '\n';
    }
    // Taken before the end line is added, so it covers the header and the entries, the part
    // decode() calls body.
    const std::uint32_t crc = crc32(out);
    char hex[8];
    // Highest four bits first, from shift 28 down to 0, so 0x1F is written as 0000001f. decode()
    // counts on exactly eight digits.
    for (int i = 0; i < 8; ++i) hex[i] = kHexDigits[(crc >> (28 - 4 * i)) & 0xFu];
    out += "end ";
    out += std::to_string(values.size());
    out += ' ';
    out.append(hex, 8);
    out += '\n';
    return out;
}

bool decode(std::string_view text, SettingsMap& out, std::string& error) {
    out.clear();
    if (text.empty()) {
        error = "file is empty";
        return false;
    }
    if (text.size() > kMaxFileBytes) {
        error = "file is " + std::to_string(text.size()) + " bytes, over the limit of " +
                std::to_string(kMaxFileBytes);
        return false;
    }
    if (text.substr(0, kHeader.size()) != kHeader) {
        if (text.starts_with("theomachy-settings ")) {
            const auto eol = text.find('\n');
            error = "unsupported format line '" + std::string(text.substr(0, eol)) + "'";
        } else {
            error = "not a settings file (bad first line)";
        }
        return false;
    }
    if (text.back() != '\n') {
        error = "file is truncated (no final end line)";
        return false;
    }
    // The footer is the last line; everything before it is covered by the checksum.
    const std::size_t footerStart = text.rfind('\n', text.size() - 2) + 1;
    // The search above started before the final newline, so footerStart is the beginning of the
    // last line, or 0 when there is no earlier newline (npos + 1).
    const std::string_view footer = text.substr(footerStart, text.size() - footerStart - 1);
    const std::string_view body = text.substr(0, footerStart);
    std::size_t expectedCount = 0;
    std::uint32_t expectedCrc = 0;
    {
        // The fixed parts take 13 characters: "end ", one space and eight hex digits. More than 13
        // leaves at least one for the count, and testing the size first keeps the index in range.
        bool ok = footer.starts_with("end ") && footer.size() > 13 &&
                  footer[footer.size() - 9] == ' ';
        if (ok) {
            // In "end 12 0a1b2c3d" the length is 15, so the count is the 15 - 13 = 2 characters
            // from position 4.
            const std::string_view count = footer.substr(4, footer.size() - 13);
            const std::string_view crc = footer.substr(footer.size() - 8);
            ok = parseNumber(count, expectedCount) &&
                 std::from_chars(crc.data(), crc.data() + 8, expectedCrc, 16).ptr ==
                     crc.data() + 8;
        }
        if (!ok || footerStart < kHeader.size()) {
            error = "file is truncated (no valid end line)";
            return false;
        }
    }
    if (crc32(body) != expectedCrc) {
        error = "checksum mismatch (file was cut short or altered)";
        return false;
    }
    std::size_t lineNo = 1;
    std::size_t pos = kHeader.size();
    while (pos < body.size()) {
        ++lineNo;
        // This finds a newline on each round: body ends right after one, because footerStart does.
        const std::size_t eol = body.find('\n', pos);
        if (!parseEntry(body.substr(pos, eol - pos), out, error)) {
            error = "line " + std::to_string(lineNo) + ": " + error;
            out.clear();
            return false;
        }
        pos = eol + 1;
    }
    // The checksum does not cover the end line itself, so a wrong count there is caught only here.
    if (out.size() != expectedCount) {
        error = "end line says " + std::to_string(expectedCount) + " entries, found " +
                std::to_string(out.size());
        out.clear();
        return false;
    }
    return true;
}

}  // namespace eng::settings_format
