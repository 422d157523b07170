#pragma once
// A library of generated codes on disk for the benchmarks: folders "Kategorie 000" ... with
// files "Code 000.pb" ..., each code's text made by the benchmark.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

#include <unistd.h>

namespace bench {

// Writes categories × codesPerCategory codes below codesFolder; code(index) gives the text of
// the code numbered index, counting across the categories. Adds up the bytes written.
inline bool WriteCodeLibrary(const QString& codesFolder, int categories, int codesPerCategory,
                             const std::function<std::string(int index)>& code,
                             std::size_t& totalBytes) {
    totalBytes = 0;
    for (int c = 0; c < categories; ++c) {
        const QString folder = codesFolder + QString("/Kategorie %1").arg(c, 3, 10, QChar('0'));
        if (!QDir().mkpath(folder)) {
            return false;
        }
        for (int k = 0; k < codesPerCategory; ++k) {
            const std::string text = code(c * codesPerCategory + k);
            QFile file(folder + QString("/Code %1.pb").arg(k, 3, 10, QChar('0')));
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(text.data(), static_cast<qint64>(text.size())) !=
                    static_cast<qint64>(text.size())) {
                return false;
            }
            totalBytes += text.size();
        }
    }
    return true;
}

// The prologue of a benchmark on a generated library: writes it into "Codes" of the temporary
// folder `dir`, tells its size on stdout under the benchmark's name, and makes `dir` the current
// directory. False, said on stderr, when any of it failed.
inline bool EnterCodeLibrary(const char* benchName, const QTemporaryDir& dir, int categories,
                             int codesPerCategory,
                             const std::function<std::string(int index)>& code) {
    std::size_t totalBytes = 0;
    if (!dir.isValid() ||
        !WriteCodeLibrary(dir.path() + "/Codes", categories, codesPerCategory, code, totalBytes) ||
        !QDir::setCurrent(dir.path())) {
        std::fprintf(stderr, "%s: cannot write the library\n", benchName);
        return false;
    }
    // Written back now, so that the disk writes do not fall into the timed runs.
    ::sync();
    std::printf("%s: %d code files, %.1f MB in %d folders\n", benchName,
                categories * codesPerCategory, static_cast<double>(totalBytes) / 1e6, categories);
    return true;
}

}  // namespace bench
