/*
 * Streams the old templates file through EarlierExportFilter one line at a time. feed splits the
 * incoming bytes at CR LF, CR or LF, and carries an unfinished line across calls in m_partial.
 * takeLine then appends each line to out or holds it back. A top-level "Directory: Quellhort" line
 * starts holding, and the held lines are counted by their own Directory/CloseDirectory nesting.
 * Once that count returns to zero, the held lines are dropped. finish judges the last partial line
 * and then gives back anything still held.
 */
#include "EarlierExport.h"

namespace ide {
namespace {

constexpr std::string_view kOurDirectory = "Directory: Quellhort";
constexpr std::string_view kOpening = "Directory: ";
constexpr std::string_view kClosing = "CloseDirectory";

std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace

void EarlierExportFilter::feed(std::string_view bytes, std::string& out) {
    std::size_t pos = 0;
    // Only now is it known how a CR left over from the previous bytes ends its line. An LF at the
    // front joins it, and anything else leaves it a line of its own.
    if (!m_partial.empty() && m_partial.back() == '\r' && !bytes.empty()) {
        if (bytes.front() == '\n') {
            m_partial += '\n';
            pos = 1;
        }
        takeLine(m_partial, out);
        m_partial.clear();
    }
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", pos);
        // A CR as the very last byte waits in m_partial, since the next feed may start with its
        // LF.
        if (end == std::string_view::npos || (bytes[end] == '\r' && end + 1 == bytes.size())) {
            m_partial.append(bytes.substr(pos));
            return;
        }
        const std::size_t next = bytes[end] == '\r' && bytes[end + 1] == '\n' ? end + 2 : end + 1;
        if (m_partial.empty()) {
            takeLine(bytes.substr(pos, next - pos), out);
        } else {
            m_partial.append(bytes.substr(pos, next - pos));
            takeLine(m_partial, out);
            m_partial.clear();
        }
        pos = next;
    }
}

void EarlierExportFilter::finish(std::string& out) {
    if (!m_partial.empty()) {
        takeLine(m_partial, out);
        m_partial.clear();
    }
    out += m_held;
    m_held.clear();
    m_heldDepth = 0;
}

void EarlierExportFilter::takeLine(std::string_view line, std::string& out) {
    const std::string_view content = withoutLineEnd(line);
    const bool opens = content.starts_with(kOpening);
    const bool closes = content == kClosing;
    if (m_heldDepth > 0) {
        m_held.append(line);
        m_heldDepth += opens ? 1 : closes ? -1 : 0;
        if (m_heldDepth == 0) {
            m_held.clear();
        }
        return;
    }
    // Only a Quellhort directory at top level is dropped; one nested in a kept directory stays.
    if (m_depth == 0 && content == kOurDirectory) {
        m_held.assign(line);
        m_heldDepth = 1;
        return;
    }
    out.append(line);
    if (opens) {
        ++m_depth;
    } else if (closes && m_depth > 0) {
        --m_depth;
    }
}

}  // namespace ide
