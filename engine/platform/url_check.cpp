/*
 * Decides whether a host may be listed and whether an address may be opened, returning the first
 * reason against it or nullopt. WhyUrlRefused works from the outside in: length, scheme,
 * characters, then the host cut out of the text and compared with the list. Later steps lean on
 * earlier ones, since the scheme must be known to be there before it is cut off. PrintableUrl
 * makes text fit for a log line, and WhyUrlRefused uses it to quote a host that is not listed.
 */
#include "engine/platform/url_check.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// RFC 3986's unreserved, gen-delims and sub-delims; '%' is checked with its digits.
bool IsAddressCharacter(char c) {
    if (IsAlpha(c) || IsDigit(c)) return true;
    constexpr std::string_view kOthers = "-._~:/?#[]@!$&'()*+,;=";
    return kOthers.find(c) != std::string_view::npos;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test must come first, because std::equal is given no end for b and would read past
    // a shorter one.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

std::optional<std::string> WhyHostRefused(std::string_view host) {
    if (host.empty()) return "must name a host, such as \"store.example\"";
    if (host.size() > 253) return "is longer than the 253 characters a host name may have";
    std::size_t labels = 0;
    std::size_t start = 0;
    // The loop also runs with start equal to the size, so the empty part after a trailing dot is
    // seen: "a.b." has size 4, and after "b" start is 4. Without a trailing dot start ends one
    // past the size.
    while (start <= host.size()) {
        const std::size_t end = std::min(host.find('.', start), host.size());
        const std::string_view label = host.substr(start, end - start);
        if (label.empty()) return "has an empty part between dots; write it as \"store.example\"";
        if (label.size() > 63) return "has a part longer than 63 characters";
        for (char c : label) {
            if (c >= 'A' && c <= 'Z') return "must be written in lower case";
            if (!(IsDigit(c) || (c >= 'a' && c <= 'z') || c == '-')) {
                return "may hold only letters, digits, '-' and '.' (no scheme, port or path)";
            }
        }
        if (label.front() == '-' || label.back() == '-') return "has a part that starts or ends with '-'";
        ++labels;
        start = end + 1;
    }
    if (labels < 2) return "must be a full host name with a dot, such as \"store.example\"";
    return std::nullopt;
}

std::optional<std::string> WhyUrlRefused(std::string_view url, const std::vector<std::string>& hosts) {
    if (url.empty()) return "is empty";
    if (url.size() > kMaxUrlLength) return "is longer than " + std::to_string(kMaxUrlLength) + " characters";
    constexpr std::string_view kScheme = "https://";
    if (url.size() < kScheme.size() || !EqualsIgnoringCase(url.substr(0, kScheme.size()), kScheme)) {
        return "must be an https address (\"https://...\")";
    }
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        if (c == '%') {
            // An address ending in "%4" fails on i + 2 before url[i + 2] is read.
            if (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])) {
                return "has a '%' that is not followed by two hex digits";
            }
            continue;
        }
        // Spaces, quotes, backslashes and control bytes are where one program's reading of
        // an address starts to differ from another's.
        if (!IsAddressCharacter(c)) return "holds a character an address may not hold (write it as %XX)";
    }
    const std::string_view rest = url.substr(kScheme.size());
    // The host part ends at the first '/', '?' or '#'; with none of them find_first_of gives npos
    // and substr takes the whole rest.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return "must not hold a user name ('@' before the path)";
    if (authority.find_first_of(":[]") != std::string_view::npos) return "must not name a port";
    if (authority.empty()) return "has no host";
    // The whole host must match, so "shop.store.example" is not covered by an entry
    // "store.example".
    const bool allowed = std::any_of(hosts.begin(), hosts.end(),
                                     [&](const std::string& host) { return EqualsIgnoringCase(authority, host); });
    if (!allowed) {
        std::string list;
        for (const auto& host : hosts) list += (list.empty() ? "" : ", ") + host;
        return "is on host '" + PrintableUrl(authority) + "', which is not an allowed host (" +
               (list.empty() ? std::string("none is configured") : list) + ")";
    }
    return std::nullopt;
}

std::string PrintableUrl(std::string_view text) {
    std::string out;
    const std::string_view kept = text.substr(0, std::min(text.size(), kMaxUrlLength));
    for (char c : kept) {
        // char may be signed; as an unsigned byte 0xE9 prints as \xE9 and not as a sign-extended
        // number.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) {
            // Room for four characters, such as \x0A, and the closing null.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    if (kept.size() < text.size()) out += "...";
    return out;
}

}  // namespace eng
