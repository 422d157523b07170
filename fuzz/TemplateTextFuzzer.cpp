// The one-line form of a code in the editor's templates: for any bytes it is the text's lines,
// by the program's line rule, with every "\" doubled and joined by "\n", and never holds a line
// end; where the third line of an old templates file begins agrees for any cut of it.

#include "FuzzInput.h"
#include "TemplateText.h"
#include "common/text/TextLines.h"

#include <string>

namespace {

using fuzz::Check;

std::string expectedCode(std::string_view code) {
    std::string out;
    for (std::string_view line : text::SplitLines(code)) {
        for (const char c : line) {
            out += c;
            if (c == '\\') {
                out += '\\';
            }
        }
        out += "\\n";
    }
    if (!out.empty()) {
        out.resize(out.size() - 2);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const unsigned cut = input.number();
    const std::string text(input.rest());

    std::string code = "  Code: ";
    ide::AppendTemplateCode(text, code);
    Check(code == "  Code: " + expectedCode(text));
    Check(code.find_first_of("\r\n") == std::string::npos);
    ide::TemplateName(text);

    // A head that tells gives the same start as the whole file does.
    const std::optional<std::size_t> whole = ide::ThirdLineStart(text, true);
    Check(whole.has_value() && *whole <= text.size());
    const std::string_view head =
        std::string_view(text).substr(0, std::min<std::size_t>(cut * 4, text.size()));
    if (const std::optional<std::size_t> early = ide::ThirdLineStart(head, false)) {
        Check(*early == *whole);
    }
    return 0;
}
