# cmake -DSOURCE_DIR=<tree> -DSCRATCH_DIR=<folder> -DGENERATOR=<name> -DC_COMPILER=<path>
#       -DCXX_COMPILER=<path> -P ServerOptionsTest.cmake
# Without options the programs keep our servers; another team's servers reach the generated
# header and the default Konfiguration.ini exactly as given; and a value the programs could not
# use stops the configuration with a message naming its option. Configures only.

set(header "${SCRATCH_DIR}/src/common/numbers/include/common/numbers/ProductVersion.h")
set(configuration "${SCRATCH_DIR}/src/updater/Konfiguration.ini")

function(fail what)
    message(SEND_ERROR "${what}")
endfunction()

# Configures the scratch folder with the options given; sets `code` and `output` for the caller.
function(configure_scratch)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH_DIR} -G ${GENERATOR}
                -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
                -DBUILD_TESTING=OFF ${ARGN}
        RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
    set(code ${result} PARENT_SCOPE)
    set(output "${log}" PARENT_SCOPE)
endfunction()

# The four lines of the account in the header, and the whole default configuration, byte for byte.
function(expect_generated host port user password server folder)
    file(READ "${header}" text)
    foreach(line
            "inline constexpr const char* kSubmissionHost = \"${host}\";"
            "inline constexpr int kSubmissionPort = ${port};"
            "inline constexpr const char* kSubmissionUser = \"${user}\";"
            "inline constexpr const char* kSubmissionPassword = \"${password}\";")
        string(FIND "${text}" "${line}\n" at)
        if(at LESS 0)
            fail("The header lacks the line: ${line}")
        endif()
    endforeach()
    # In hexadecimal: a text read drops the carriage returns.
    file(READ "${configuration}" ini HEX)
    string(CONCAT expected "[Konfiguration]\r\nSoftware = Quellhort\r\nServer = ${server}\r\n"
                          "Verzeichnis = ${folder}\r\n")
    string(HEX "${expected}" expected)
    if(NOT ini STREQUAL expected)
        fail("The default Konfiguration.ini is, in hexadecimal,\n${ini}\nnot\n${expected}")
    endif()
endfunction()

file(REMOVE_RECURSE "${SCRATCH_DIR}")
configure_scratch()
if(NOT code EQUAL 0)
    message(FATAL_ERROR "Configuring without options failed:\n${output}")
endif()
expect_generated(ftp.velmora.example 21 lum72d8 Tb4nYe2v http://updates.velmora.example quellhort)

# Quotes and a backslash in the account must come out as C++ escapes.
set(other_servers
    -DQH_SUBMISSION_HOST=ftp.beispiel.org
    -DQH_SUBMISSION_PORT=2121
    "-DQH_SUBMISSION_USER=team \"nord\""
    "-DQH_SUBMISSION_PASSWORD=ge\\heim 7"
    -DQH_UPDATE_SERVER=http://updates.beispiel.org:8080
    -DQH_UPDATE_VERZEICHNIS=werkzeug)
configure_scratch(${other_servers})
if(NOT code EQUAL 0)
    message(FATAL_ERROR "Configuring with other servers failed:\n${output}")
endif()
expect_generated(ftp.beispiel.org 2121 [[team \"nord\"]] [[ge\\heim 7]]
                 http://updates.beispiel.org:8080 werkzeug)

# Each value refused, with the others as above. A leading zero would make the port an octal
# number in C++, a line break would end an FTP command early, and the updater takes only
# http:// without a path.
set(refused
    "QH_SUBMISSION_HOST=ftp.beispiel.org\"x"
    "QH_SUBMISSION_HOST=ftp beispiel.org"
    "QH_SUBMISSION_PORT=0"
    "QH_SUBMISSION_PORT=021"
    "QH_SUBMISSION_PORT=65536"
    "QH_SUBMISSION_USER="
    "QH_SUBMISSION_USER=nord\r\nDELE x"
    "QH_SUBMISSION_PASSWORD=geheim\r\nDELE x"
    "QH_SUBMISSION_PASSWORD=gehäim"
    "QH_UPDATE_SERVER=https://updates.beispiel.org"
    "QH_UPDATE_SERVER=http://updates.beispiel.org/"
    "QH_UPDATE_SERVER=http://updates.beispiel.org:70000"
    "QH_UPDATE_VERZEICHNIS=werk/zeug"
    "QH_UPDATE_VERZEICHNIS=..")
foreach(setting ${refused})
    string(REGEX MATCH "^[A-Z_]+" option "${setting}")
    configure_scratch(${other_servers} "-D${setting}")
    string(FIND "${output}" "${option} " named)
    if(code EQUAL 0 OR named LESS 0)
        fail("-D${setting} was not refused by name:\n${output}")
    endif()
    # Configuration logs may be public.
    if(option STREQUAL "QH_SUBMISSION_PASSWORD" AND output MATCHES "geh")
        fail("The refusal of -D${setting} shows the password:\n${output}")
    endif()
endforeach()
