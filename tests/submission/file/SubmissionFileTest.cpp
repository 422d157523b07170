/*
 * Checks how ParseSubmission splits a submitted file into its code and its trailer, which are four
 * lines at the end: author, e-mail, title and category. The parse finds these lines counted back
 * from the end of the file. They must be in that order, and a line end must come before them. The
 * code is everything before that line end. Files that are cut off, reordered or empty give no
 * result. Line ends changed from CR LF to LF are accepted, and TrailerBytes output reads back to
 * the same entries.
 */
#include "submission/SubmissionFile.h"

#include "support/Bytes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::bytes;

// The title value holds a byte above 0x7F, so the test can check that entries keep their bytes
// unchanged.
const QByteArray kTrailer = bytes(
    ";Autor: Erika\r\n;E-Mail-Adresse: e@example.org\r\n;Titel: Neu \xE4\r\n;Kategorie: "
    "Fenster\r\n");

TEST(SubmissionFileTest, ReadsTheFourLinesBackFromTheEnd) {
    struct Case {
        QByteArray content;
        std::optional<std::string> code;
    };
    // Only the line end just before the trailer is taken off: "Debug 1\r\n\r\n" leaves "Debug
    // 1\r\n". An ";Autor:" line inside the code does not count, because only the last four lines
    // are read. Trailer lines with empty values still count as a submission.
    const std::vector<Case> cases = {
        {"Debug 1\r\n" + kTrailer, "Debug 1"},
        {"Debug 1\r\n\r\n" + kTrailer, "Debug 1\r\n"},
        {"; ;Autor: im Code\r\n\r\n" + kTrailer, "; ;Autor: im Code\r\n"},
        {"\r\n;Autor: \r\n;E-Mail-Adresse: \r\n;Titel: \r\n;Kategorie: \r\n", ""},
        {"Debug 1" + kTrailer, std::nullopt},
        {"Debug 1\r\n;Titel: x\r\n;Autor: a\r\n;E-Mail-Adresse: e\r\n;Kategorie: k\r\n",
         std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        // The view is built from constData and size, so the whole byte array goes in without
        // relying on a terminator.
        const auto parsed = submission::ParseSubmission(
            std::string_view(c.content.constData(), static_cast<std::size_t>(c.content.size())));
        // This stops the loop when only one side has a value, so *c.code below is only read when
        // both are present.
        ASSERT_EQ(parsed.has_value(), c.code.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->code, *c.code);
        }
    }
    // The entries come back with their line prefixes and CR LF removed.
    const auto parsed = submission::ParseSubmission(("x\r\n" + kTrailer).toStdString());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->entries.author, "Erika");
    EXPECT_EQ(parsed->entries.email, "e@example.org");
    EXPECT_EQ(parsed->entries.title, "Neu \xE4");
    EXPECT_EQ(parsed->entries.category, "Fenster");
}

TEST(SubmissionFileTest, AFileCutBeforeItsLastLineIsNoSubmission) {
    // What a transfer that broke off leaves on a server: the file up to some byte.
    const std::string whole = "EnableExplicit\r\nDebug 1\r\n" + kTrailer.toStdString();
    // lastLine is the offset where the category line starts.
    const std::size_t lastLine = whole.rfind(";Kategorie: ");
    ASSERT_TRUE(submission::ParseSubmission(whole));
    // The loop includes length == lastLine, where the file ends just before ";Kategorie: ". Every
    // shorter prefix lacks at least the whole last line.
    for (std::size_t length = 0; length <= lastLine; ++length) {
        EXPECT_FALSE(submission::ParseSubmission(std::string_view(whole).substr(0, length)))
            << length;
    }
}

TEST(SubmissionFileTest, ReadsAFileWhoseLineEndsWereChangedOnTheWay) {
    // The same trailer with each CR LF cut to a bare LF.
    const QByteArray lfTrailer = QByteArray(kTrailer).replace("\r\n", "\n");
    struct Case {
        const char* what;
        QByteArray content;
        std::string code;
    };
    // When the line end before the trailer is LF, the LFs in the code come back as CR LF. When it
    // is CR LF, the code keeps its bytes. A missing line end on the last line is tolerated either
    // way.
    const std::vector<Case> cases = {
        {"LF throughout: the code gets its CR LF back", "Debug 1\n\nEnd\n" + lfTrailer,
         "Debug 1\r\n\r\nEnd"},
        {"LF, the last line without its end", "Debug 1\nEnd\n" + lfTrailer.chopped(1),
         "Debug 1\r\nEnd"},
        {"CR LF, the last line without its end", "Debug 1\nEnd\r\n" + kTrailer.chopped(2),
         "Debug 1\nEnd"},
        {"CR LF in front of the trailer keeps the code's bytes", "a\nb\r\n" + lfTrailer, "a\nb"},
        {"an empty code", "\n" + lfTrailer, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = submission::ParseSubmission(c.content.toStdString());
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->code, c.code);
        EXPECT_EQ(std::vector({parsed->entries.author, parsed->entries.email, parsed->entries.title,
                               parsed->entries.category}),
                  std::vector<std::string>({"Erika", "e@example.org", "Neu \xE4", "Fenster"}));
    }
    // Still none without the line end in front of the trailer.
    EXPECT_FALSE(submission::ParseSubmission(lfTrailer.toStdString()));
}

TEST(SubmissionFileTest, ReadsBackWhatItsWriterAppends) {
    const submission::SubmissionEntries entries = {"Erika", "", "Neu \xE4", "Fenster"};
    // The e-mail is empty here. Codes that end in CR LF, that contain a trailer-like line, or that
    // are empty must all come back byte for byte.
    for (const std::string code : {"Debug 1", "Debug 1\r\n", "\r\n;Titel: alt\r\n", ""}) {
        SCOPED_TRACE(code);
        const auto parsed = submission::ParseSubmission(code + submission::TrailerBytes(entries));
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->code, code);
        EXPECT_EQ(std::vector({parsed->entries.author, parsed->entries.email, parsed->entries.title,
                               parsed->entries.category}),
                  std::vector({entries.author, entries.email, entries.title, entries.category}));
    }
}

}  // namespace
