#pragma once
// What the signature of an update index vouches for beyond the index itself: the server folder
// it was published for and when. veroeffentlichen --signieren writes it as minisign's trusted
// comment, which the signature covers, in exactly this form:
//
//     Verzeichnis=<folder> Serie=<serial>
//
// <folder> is the "Verzeichnis" as the updater's addresses write it (EncodeIndexName), so it
// holds no blank; <serial> is the publication's time in seconds since 1970 (UTC), in decimal.
// The updater takes no index for another folder, nor one older than the last it took. Pure;
// any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace updater {

struct PublicationStamp {
    std::string folder;  // as in the addresses: percent-encoded
    std::int64_t serial = 0;

    bool operator==(const PublicationStamp&) const = default;
};

// The stamp of a publication for the "Verzeichnis" `folder` (ANSI text, as in
// Konfiguration.ini) at `serial`.
PublicationStamp StampFor(std::string_view folder, std::int64_t serial);

std::string FormatPublicationStamp(const PublicationStamp& stamp);
// nullopt for any other text: another order, extra blanks, a sign or a serial beyond 18 digits.
std::optional<PublicationStamp> ParsePublicationStamp(std::string_view trustedComment);

}  // namespace updater
