// IniFile: any bytes parse; what the program writes reads back the same after the file is
// rewritten and opened again, in either mode.

#include "FuzzInput.h"
#include "common/ini/IniFile.h"
#include "common/text/AnsiText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const QString& scratchFile() {
    // In memory: every replaced file is flushed to disk, which a disk would make slow.
    static QTemporaryDir folder(QStringLiteral("/dev/shm/qh-fuzz-XXXXXX"));
    static const QString path = folder.path() + "/fuzz.ini";
    return path;
}

// Names and values the program can store: no line ends, no leading or trailing blanks, a name
// without "=" that does not start a comment or a group.
bool storable(std::string_view text, bool isName) {
    if (text.find_first_of(std::string_view("\r\n", 2)) != std::string_view::npos) {
        return false;
    }
    if (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' ||
                          text.back() == '\t')) {
        return false;
    }
    if (isName) {
        return !text.empty() && text.find('=') == std::string_view::npos && text.front() != ';' &&
               text.front() != '[' && text.find(']') == std::string_view::npos;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::string_view content = input.piece();
    QFile file(scratchFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::abort();
    }
    file.write(content.data(), static_cast<qint64>(content.size()));
    file.close();

    struct Written {
        std::string group;
        std::string key;
        std::string value;
    };
    std::vector<Written> written;
    {
        ini::IniFile ini;
        if (!ini.open(scratchFile())) {
            std::abort();
        }
        while (!input.empty()) {
            const std::string group(input.piece());
            const std::string key(input.piece());
            const std::string value(input.piece());
            ini.selectGroup(group);
            ini.readText(key, "x");
            ini.readInteger(key, 7);
            if (storable(group, true) && storable(key, true) && storable(value, false)) {
                ini.writeText(key, value);
                written.push_back({group, key, value});
            }
        }
        ini.close();
    }

    ini::IniFile reread;
    if (!reread.open(scratchFile())) {
        std::abort();
    }
    // A later write of the same key in the same group wins; names compare with A-Z folded.
    for (std::size_t i = 0; i < written.size(); ++i) {
        bool overwritten = false;
        for (std::size_t j = i + 1; j < written.size(); ++j) {
            overwritten =
                overwritten || (text::EqualsFoldingAtoZ(written[j].group, written[i].group) &&
                                text::EqualsFoldingAtoZ(written[j].key, written[i].key));
        }
        if (overwritten) {
            continue;
        }
        reread.selectGroup(written[i].group);
        if (reread.readText(written[i].key, "\x01") != written[i].value) {
            std::abort();
        }
    }
    return 0;
}
