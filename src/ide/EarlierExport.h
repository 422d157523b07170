#pragma once
// What of the old templates file (from its third line on) a new export keeps: everything but the
// "Quellhort" directory that an earlier export put at its top level, from its "Directory:" line
// up to its matching "CloseDirectory", so that exports replace each other instead of stacking
// up. Pure byte work; lines end at CR LF, CR or LF and keep their ends.

#include <string>
#include <string_view>

namespace ide {

class EarlierExportFilter {
public:
    // Appends to `out` what is kept of the next bytes of the old file.
    void feed(std::string_view bytes, std::string& out);
    // The end of the old file: its last line is judged, and a "Quellhort" directory that was
    // never closed is kept after all, as the editor's own reading would make of it.
    void finish(std::string& out);

private:
    void takeLine(std::string_view line, std::string& out);

    std::string m_partial;  // a line whose end has not come yet (or a CR that an LF may follow)
    std::string m_held;     // the earlier export's directory so far
    int m_heldDepth = 0;    // directories open within it; 0 while none is held
    int m_depth = 0;        // directories open in the kept lines
};

}  // namespace ide
