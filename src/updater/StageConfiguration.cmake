# cmake -DTARGET=<file> -P StageConfiguration.cmake
# Writes the updater's default Konfiguration.ini when TARGET does not exist yet.
if(NOT EXISTS "${TARGET}")
    file(WRITE "${TARGET}"
         "[Konfiguration]\r\n"
         "Software = Quellhort\r\n"
         "Server = http://updates.velmora.example\r\n"
         "Verzeichnis = quellhort\r\n")
endif()
