# The servers a build's programs talk to: the FTP account that Quellhort's submissions log in
# with (compiled in) and the update server that the staged Konfiguration.ini names. Another team
# sets its own at configure time; the defaults are ours. Every value is checked here, so a wrong
# one stops the configuration instead of building programs that cannot reach their server.

set(QH_SUBMISSION_HOST "ftp.velmora.example" CACHE STRING
    "Host (name or address) of the FTP server that receives submitted codes")
set(QH_SUBMISSION_PORT "21" CACHE STRING "Port of that FTP server")
set(QH_SUBMISSION_USER "lum72d8" CACHE STRING "FTP account the submissions log in with")
set(QH_SUBMISSION_PASSWORD "Tb4nYe2v" CACHE STRING "Password of that FTP account")
set(QH_UPDATE_SERVER "http://updates.velmora.example" CACHE STRING
    "Server of the staged Konfiguration.ini: http://host[:port], no / at the end")
set(QH_UPDATE_VERZEICHNIS "quellhort" CACHE STRING
    "Verzeichnis of the staged Konfiguration.ini: the update folder below /vedezorevavaze/")

# A port as the programs take it: 1 to 65535, in decimal digits without a leading zero.
function(qh_check_port option port)
    if(NOT port MATCHES "^[1-9][0-9]?[0-9]?[0-9]?[0-9]?$" OR port GREATER 65535)
        message(FATAL_ERROR "${option} must name a port from 1 to 65535, not \"${port}\".")
    endif()
endfunction()

if(NOT QH_SUBMISSION_HOST MATCHES "^[A-Za-z0-9._:-]+$")
    message(FATAL_ERROR
        "QH_SUBMISSION_HOST must be a host name or an IP address, not \"${QH_SUBMISSION_HOST}\".")
endif()
qh_check_port(QH_SUBMISSION_PORT "${QH_SUBMISSION_PORT}")
# FTP sends both as lines of text: printable ASCII only, so no line break can smuggle in a
# command and the bytes sent do not depend on the source's character set. The password is not
# shown, since configuration logs may be public.
if(NOT QH_SUBMISSION_USER MATCHES "^[ -~]+$")
    message(FATAL_ERROR "QH_SUBMISSION_USER must be a user name of printable ASCII characters, "
                        "not \"${QH_SUBMISSION_USER}\".")
endif()
if(NOT QH_SUBMISSION_PASSWORD MATCHES "^[ -~]*$")
    message(FATAL_ERROR "QH_SUBMISSION_PASSWORD may hold printable ASCII characters only.")
endif()
# The updater takes the same form of Server and refuses any other.
if(QH_UPDATE_SERVER MATCHES
   "^[Hh][Tt][Tt][Pp]://([A-Za-z0-9._-]+|\\[[0-9A-Fa-f:.]+\\])(:([0-9]+))?$")
    if(CMAKE_MATCH_2)
        qh_check_port(QH_UPDATE_SERVER "${CMAKE_MATCH_3}")
    endif()
else()
    message(FATAL_ERROR "QH_UPDATE_SERVER must be http://host or http://host:port with no / at "
                        "the end, not \"${QH_UPDATE_SERVER}\".")
endif()
# The same rule as quellhort-pflege veroeffentlichen --verzeichnis: a part of the updater's
# addresses that needs no escaping.
if(NOT QH_UPDATE_VERZEICHNIS MATCHES "^[A-Za-z0-9._~-]+$" OR QH_UPDATE_VERZEICHNIS STREQUAL "."
   OR QH_UPDATE_VERZEICHNIS STREQUAL "..")
    message(FATAL_ERROR "QH_UPDATE_VERZEICHNIS may hold only the letters A-Z, digits and - . _ ~, "
                        "not \"${QH_UPDATE_VERZEICHNIS}\".")
endif()

# The account as the insides of C++ string literals, for the generated header.
foreach(option QH_SUBMISSION_USER QH_SUBMISSION_PASSWORD)
    string(REPLACE "\\" "\\\\" escaped "${${option}}")
    string(REPLACE "\"" "\\\"" ${option}_LITERAL "${escaped}")
endforeach()
