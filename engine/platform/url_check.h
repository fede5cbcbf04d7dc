#pragma once
// Which web addresses the game may send the player to: https pages on hosts the
// configuration names, nothing else. The configuration check and the opener share it,
// so an address refused at load could never be opened later either.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Addresses longer than this are refused: no store page needs one, and it bounds what a
// refusal puts in the log.
inline constexpr std::size_t kMaxUrlLength = 2048;

// Why `host` cannot be an allowed host, or nullopt when it can: a lower-case name of at
// least two dot-separated labels of letters, digits and inner hyphens ("store.example"),
// at most 253 characters. No scheme, port, path or trailing dot.
std::optional<std::string> WhyHostRefused(std::string_view host);

// Why `url` may not be opened, or nullopt when it may: it starts with "https://" (the
// scheme in any case), its host (compared without regard to case) is exactly one of
// `hosts`, it has no user name and no port, and every character is one an address may
// hold (RFC 3986; '%' followed by two hex digits), at most kMaxUrlLength of them. The
// reason is a phrase for an author ("must use https"), without the address itself.
std::optional<std::string> WhyUrlRefused(std::string_view url, const std::vector<std::string>& hosts);

// `text` for a log line: control and non-ASCII bytes as \xNN, cut after kMaxUrlLength
// bytes, so a hostile address cannot forge lines in the log.
std::string PrintableUrl(std::string_view text);

}  // namespace eng
