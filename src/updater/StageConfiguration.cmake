# cmake -DDEFAULT=<file> -DTARGET=<file> -P StageConfiguration.cmake
# Copies the updater's default Konfiguration.ini to TARGET when TARGET does not exist yet.
if(NOT EXISTS "${TARGET}")
    file(COPY_FILE "${DEFAULT}" "${TARGET}")
endif()
