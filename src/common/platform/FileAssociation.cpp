#include "common/platform/FileAssociation.h"

#include "GLibPointers.h"
#include "common/text/AnsiText.h"

#include <QFile>
#include <QFileInfo>

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <optional>

namespace platform {
namespace {

GObjectPtr<GAppInfo> DefaultApplicationFor(std::string_view extension) {
    if (extension.starts_with('.')) {
        extension.remove_prefix(1);
    }
    if (extension.empty() || extension.find('/') != std::string_view::npos) {
        return {};
    }
    const std::string fileName = "x." + text::AnsiToUtf8(extension);
    const GCharPtr type(g_content_type_guess(fileName.c_str(), nullptr, 0, nullptr));
    // An unknown type is application/octet-stream; its handler is no proposal for this file.
    if (type == nullptr || g_content_type_is_unknown(type.get())) {
        return {};
    }
    return GObjectPtr<GAppInfo>(g_app_info_get_default_for_type(type.get(), FALSE));
}

// A desktop entry's field code, which the launch replaces by the file, its URL, icon or name.
bool isFieldCode(const char* word) {
    return word[0] == '%' && word[1] != '\0' && word[1] != '%' && word[2] == '\0';
}

// The path as ANSI text; nullopt when characters outside the code page would name another file.
std::optional<std::string> ansiPath(const QString& path) {
    std::string ansi = text::FromQString(path);
    if (text::ToQString(ansi) != path) {
        return std::nullopt;
    }
    return ansi;
}

}  // namespace

std::string FindAssociatedProgram(std::string_view extension) {
    const GObjectPtr<GAppInfo> application = DefaultApplicationFor(extension);
    if (application == nullptr) {
        return {};
    }
    // g_app_info_get_executable() cuts the command line at its first blank, quotes and all;
    // the command line's first word by the shell's quoting rules is the program.
    const char* commandLine = g_app_info_get_commandline(application.get());
    gchar** words = nullptr;
    if (commandLine == nullptr || !g_shell_parse_argv(commandLine, nullptr, &words, nullptr)) {
        return {};
    }
    bool onlyFieldCodes = true;
    for (gchar** word = words + 1; *word != nullptr; ++word) {
        onlyFieldCodes = onlyFieldCodes && isFieldCode(*word);
    }
    const GCharPtr found(g_find_program_in_path(words[0]));
    g_strfreev(words);
    if (found == nullptr) {
        return {};
    }
    if (onlyFieldCodes) {
        if (auto path = ansiPath(QFileInfo(QFile::decodeName(found.get())).absoluteFilePath())) {
            return *path;
        }
    }
    // A wrapper such as env or flatpak, arguments of the entry's own, or a program path beyond
    // the code page: started as the given program, the file alone would not open the editor,
    // so the entry itself is the program, launched as the desktop launches it.
    const char* entry = G_IS_DESKTOP_APP_INFO(application.get())
                            ? g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(application.get()))
                            : nullptr;
    if (entry == nullptr) {
        return {};
    }
    return ansiPath(QFileInfo(QFile::decodeName(entry)).absoluteFilePath()).value_or("");
}

ProgramIcon FindAssociatedProgramIcon(std::string_view extension) {
    ProgramIcon result;
    const GObjectPtr<GAppInfo> application = DefaultApplicationFor(extension);
    if (application == nullptr) {
        return result;
    }
    GIcon* icon = g_app_info_get_icon(application.get());
    if (G_IS_FILE_ICON(icon)) {
        const GCharPtr path(g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon))));
        if (path != nullptr) {
            result.filePath = QFile::decodeName(path.get());
        }
    } else if (G_IS_THEMED_ICON(icon)) {
        // The first name is the entry's own; later ones are GIO's fallbacks.
        const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
        if (names != nullptr && names[0] != nullptr) {
            result.themeName = QString::fromUtf8(names[0]);
        }
    }
    return result;
}

bool LaunchDesktopEntry(const QString& desktopFile, const QString& file) {
    const GObjectPtr<GDesktopAppInfo> application(
        g_desktop_app_info_new_from_filename(QFile::encodeName(desktopFile).constData()));
    if (application == nullptr) {
        return false;
    }
    const GObjectPtr<GFile> document(g_file_new_for_path(QFile::encodeName(file).constData()));
    GList documents{document.get(), nullptr, nullptr};
    return g_app_info_launch(G_APP_INFO(application.get()), &documents, nullptr, nullptr);
}

}  // namespace platform
