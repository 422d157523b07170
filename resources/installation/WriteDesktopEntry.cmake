# Run by `cmake --install` with QH_DESKTOP_TEMPLATE and QH_PROGRAM_DIR set: writes the desktop
# entry share/applications/<template name without .in>, its Exec naming the installed Quellhort.

set(program "${CMAKE_INSTALL_PREFIX}/${QH_PROGRAM_DIR}/Quellhort")
if(program MATCHES "[\n\r\t]")
    message(FATAL_ERROR "A desktop entry cannot name a program below a prefix with a line "
                        "break or a tab: ${CMAKE_INSTALL_PREFIX}")
endif()
# Quoted as the desktop entry specification asks: inside the quotes " ` $ and \ take a
# backslash; then the value's own escaping doubles every backslash, and a % is written %%.
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${program}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
set(QH_DESKTOP_EXEC "\"${quoted}\"")

get_filename_component(name "${QH_DESKTOP_TEMPLATE}" NAME_WLE)
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/${name}")
message(STATUS "Installing: ${entry}")
configure_file("${QH_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
